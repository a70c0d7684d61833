/*
 * Runs the map scene: it picks the level to show, sets up the level and replay buttons, moves the
 * camera, halo and robot, and opens the level panel or launches a scene. OnStart lays the map out
 * before the door opens; OnDoorOpened then allows popups and releases the travel to a newly
 * unlocked level. Touches come through OnUpdate to HandleClick. The flag launching blocks a second
 * launch, while HandlePopupShown and HandlePopupHidden switch map scrolling off and on around
 * popups. Button indices count from 0 and level numbers from 1.
 */
#include "frontend/map/MapLevelSelector.h"

#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RichText.h"
#include "frame/core/BuildConfig.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/PlayableConfigLoader.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/saves/RateStateManager.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/LevelSceneLoader.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/touch/DragDetector.h"
#include "frame/touch/InteractionsUtils.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/touch/TouchScreen.h"
#include "frame/widgets/OverlayManager.h"
#include "frontend/map/LevelButton.h"
#include "frontend/map/LevelDescriptionPanel.h"
#include "frontend/map/MapCamera.h"
#include "frontend/map/MapInterfaceViewManager.h"
#include "frontend/map/MapSynchronizerAnimation.h"
#include "frontend/map/TutorialButton.h"
#include "frontend/rating/RateUsViewManager.h"
#include "level/progression/AchievementsData.h"
#include "level/progression/LevelLockHelper.h"
#include "level/progression/LevelsProgressionManager.h"
#include "level/progression/NarrativeTutorialHelper.h"
#include "rhythm/music/BackgroundMusicManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

// The reference and the pointer lead to the same progression object.
MapLevelSelector::MapLevelSelector() : levelsProgression(LevelsProgressionManager::Instance()) {
    levelsProgressionManager = &levelsProgression;
}

void MapLevelSelector::OnCreate() {
    AbstractLevelScene::OnCreate();
    // A map opened straight from the command line has no home screen to set the progression up;
    // the display reads it on its first frame.
    if (levelsProgression.GetGameStatus() == nullptr)
        levelsProgression.Init(PlayableConfigLoader::Instance(), PersistenceManager::Instance());
    // An edition with fewer levels than the map has buttons (the research one) leaves the rest off.
    const size_t levels = levelsProgression.GetAllLevels().size();
    // Buttons are taken off the back, so the one at index i still belongs to level i + 1. With 20
    // buttons and 12 levels, those of levels 13 to 20 go. Their texts are hidden one by one as
    // well as the button's own object.
    while (levelsButtons.size() > levels) {
        if (LevelButton* extra = levelsButtons.back().Get()) {
            extra->gameObject().SetActive(false);
            for (engine::RichText* text : {extra->levelNumberText.Get(), extra->neededMedalsText.Get()})
                if (text != nullptr)
                    text->gameObject().SetActive(false);
        }
        levelsButtons.pop_back();
    }
    if (engine::GameObject* o = OverlayCanvasGameObject.Get())
        overlayCanvasManager = o->GetComponent<OverlayManager>();
    if (engine::GameObject* o = FlashOverlayCanvasGameObject.Get())
        flashOverlayCanvasManager = o->GetComponent<OverlayManager>();
    if (engine::GameObject* o = LevelHaloGameObject.Get())
        levelHalo = o->GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* o = SwipeDetectorGameObject.Get())
        swipeDetector = o->GetComponent<SwipeDetector>();
    if (engine::GameObject* o = DragDetectorGameObject.Get())
        dragDetector = o->GetComponent<DragDetector>();
    if (engine::GameObject* o = MapInterfaceViewManagerGameObject.Get())
        mapInterfaceViewManager = o->GetComponent<MapInterfaceViewManager>();
    mapSynchronizerAnimation = gameObject().GetComponent<MapSynchronizerAnimation>();
    if (engine::GameObject* o = RateUsPopupGameObject.Get())
        rateUsViewManager = o->GetComponent<RateUsViewManager>();
    // Paired with RemoveListener in OnDestroy, so the detector does not keep a pointer to a
    // destroyed selector.
    if (DragDetector* drag = dragDetector.Get())
        drag->AddListener(this);
    levelLockHelper = &LevelLockHelper::Instance();
}

LevelDescriptionPanel* MapLevelSelector::levelDescriptionPanel() const {
    return levelDescriptionPanel_.Get();
}

namespace {

/// The replay buttons in the order their names are compared, with the progress each shows and the
/// level that introduces it.
struct ReplayButton {
    // A pointer to a member, so that one constant table can name the scene fields and be applied
    // to the selector at hand.
    engine::Handle<engine::GameObject> MapLevelSelector::*button;
    NarrativeTutorialData::Type type;
    GamePlayProgress progress;
    int level;
};

const ReplayButton REPLAY_BUTTONS[] = {
    {&MapLevelSelector::GameplayTutorialGameObject, NarrativeTutorialData::Type::GAMEPLAY,
     GamePlayProgress::GAMEPLAY, 1},
    {&MapLevelSelector::SaboteurTutorialGameObject, NarrativeTutorialData::Type::SABOTEUR,
     GamePlayProgress::SABOTEUR_MK1, 5},
    {&MapLevelSelector::DummyGameObject, NarrativeTutorialData::Type::DUMMY, GamePlayProgress::DUMMY_MK1, 6},
    {&MapLevelSelector::ThiefGameObject, NarrativeTutorialData::Type::THIEF, GamePlayProgress::THIEF_MK1, 2},
    {&MapLevelSelector::SnifferGameObject, NarrativeTutorialData::Type::SNIFFER,
     GamePlayProgress::SNIFFER_MK1, 3},
    {&MapLevelSelector::HorlobombGameObject, NarrativeTutorialData::Type::HORLOBOMB,
     GamePlayProgress::HORLOBOMB_MK1, 14},
    {&MapLevelSelector::DesoldererGameObject, NarrativeTutorialData::Type::DESOLDERER,
     GamePlayProgress::DESOLDERER_MK1, 9},
    {&MapLevelSelector::ZapperGameObject, NarrativeTutorialData::Type::ZAPPER, GamePlayProgress::ZAPPER_MK1,
     20},
};

} // namespace

MapSynchronizerAnimation* MapLevelSelector::robot() const {
    return mapSynchronizerAnimation.Get();
}

void MapLevelSelector::OnDestroy() {
    // The detector may be gone before this object when the scene is torn down, hence the check
    // through the handle.
    if (DragDetector* drag = dragDetector.Get())
        drag->RemoveListener(this);
}

void MapLevelSelector::OnStart() {
    AbstractLevelScene::OnStart();
    // The base start may have marked this object for destruction; then nothing more is wired and
    // no door is opened.
    if (gameObject().IsDestroyPending())
        return;
    if (MapInterfaceViewManager* display = mapInterfaceViewManager.Get())
        display->Listener = this;
    if (OverlayManager* overlay = overlayCanvasManager.Get())
        overlay->Listener = this;
    if (RateUsViewManager* popup = rateUsViewManager.Get())
        popup->Listener = this;
    achievements = &engine::DataAssets::Load<AchievementsData>(AchievementsData::NAME);
    // The map is laid out before the door opens, and the achievements are loaded above because
    // OnDoorOpened reads them.
    Init();
    OpenDoor([this] { OnDoorOpened(); });
}

// A level already chosen in the loader is kept; otherwise InitLevelData chooses one. With no
// buttons, or no description for the level, levelData can stay null, and its readers check for
// that.
void MapLevelSelector::LoadLevelData() {
    levelData = levelSceneLoader.CurrentLevelData;
    if (levelData == nullptr) {
        InitLevelData();
        levelData = levelSceneLoader.CurrentLevelData;
    }
}

void MapLevelSelector::InitLevelData() {
    const int buttons = static_cast<int>(levelsButtons.size());
    if (buttons == 0)
        return;
    // L: the first level past the playable ones. Levels beyond the first unplayable one are shown
    // locked even when they could be played (the hard campaign past an enemy not yet met), so they
    // are not counted.
    const int last = FirstUnplayableLevel();
    int index;
    if (levelsProgression.IsGameLoopComplete()) {
        index = levelsProgression.GetLastPlayedLevelIndex();
    } else {
        // When L - 1 has just been unlocked, show L - 2, so that the robot travels to it once.
        const bool newlyUnlocked = last - 1 >= 2 && levelsProgression.ShouldShowNewlyUnlockedLevel(last - 1);
        // Both results are indices. With L = 6, levels 1 to 5 are playable: index 4 shows level 5,
        // or index 3 shows level 4 when level 5 is new and the robot still has to travel there.
        // The test for L - 1 >= 2 keeps the stepped-back index at 0 or more.
        index = newlyUnlocked ? last - 3 : last - 2;
    }
    // With level 1 itself unplayable, L is 1 and the index -1, which becomes 0.
    if (index < 0 || index >= buttons)
        index = std::clamp(index, 0, buttons - 1);
    UpdateShownLevel(index);
}

// Makes the level at this index the loader's current one. It does not touch levelData, so a caller
// that needs the change must read CurrentLevelData again.
void MapLevelSelector::UpdateShownLevel(int levelIndex) {
    MultiPlayableConfig config = levelsProgression.GetMultiPlayableLevel(levelIndex);
    auto description = std::dynamic_pointer_cast<LevelDescription>(config.PlayableDescription);
    if (description == nullptr) {
        logManager.LogWarning(TAG, "Level index " + std::to_string(levelIndex) + " has no description");
        return;
    }
    // A level whose every stage is won keeps its last one: the chosen level always has a stage.
    const Difficulty difficulty = levelsProgression.GetDifficultyToPlay(description->LevelNumber);
    levelSceneLoader.SetLevelToLoad(levelsProgression.GameLoopIndex, description->CodeName,
                                    description->LevelNumber, difficulty);
    if (LevelData* chosen = levelSceneLoader.CurrentLevelData)
        levelsProgression.SaveShownLevelIfNeverShown(*chosen);
}

// The order matters: InitMapCamera reads IsUnlocked of the next level's button, which
// InitLevelButtons sets. It runs at the start and again after each change of difficulty.
void MapLevelSelector::Init() {
    InitLevelButtons();
    ShowEnemiesButtons();
    InitMapCamera();
}

// Stops at the first gap, even if later levels are playable. When all are playable it returns one
// past the last button, 21 for 20 buttons, so no button is then treated as locked.
int MapLevelSelector::FirstUnplayableLevel() const {
    const int buttons = static_cast<int>(levelsButtons.size());
    for (int n = 1; n <= buttons; ++n)
        if (!levelLockHelper->IsPlayable(n))
            return n;
    return buttons + 1;
}

// Replays belong to the regular campaign only. The bound includes the first unplayable level,
// because a level locked by its tutorial needs that tutorial's button to be opened: with 5 as the
// first unplayable level and locked that way, the button for level 5 shows and the one for level 6
// does not.
void MapLevelSelector::ShowEnemiesButtons() {
    const int firstUnplayable = FirstUnplayableLevel();
    const bool hard = levelsProgression.IsHardMode();
    for (const ReplayButton& replay : REPLAY_BUTTONS) {
        engine::GameObject* object = (this->*replay.button).Get();
        if (object == nullptr)
            continue;
        // An edition with a shorter campaign (the research one) has no replay for a level it lacks.
        const bool visible =
            !hard && replay.level <= firstUnplayable && ButtonOf(replay.level) != nullptr &&
            (levelLockHelper->IsPlayable(replay.level) || levelLockHelper->IsLockedByTutorial(replay.level));
        object->SetActive(visible);
        if (!visible)
            continue;
        // The argument is true while the tutorial has been neither started nor completed.
        if (auto* button = object->GetComponent<TutorialButton>())
            button->Show(!levelsProgression.HasStartedOrCompletedTutorial(replay.progress));
    }
}

void MapLevelSelector::HandleTutorialButtonClick(engine::Vec2 world) {
    engine::Collider2D* hit =
        engine::Physics2D::OverlapPoint(world, engine::LayerMask::GetMask(LAYER_TUTORIAL_BUTTON));
    if (hit == nullptr || launching)
        return;
    auto* button = hit->gameObject().GetComponent<TutorialButton>();
    if (button == nullptr || button->Locked)
        return;
    // The tapped object is matched to the table by name, so the replay objects need different
    // names; of two alike, the earlier row would win.
    for (const ReplayButton& replay : REPLAY_BUTTONS) {
        engine::GameObject* object = (this->*replay.button).Get();
        if (object == nullptr || object->name() != hit->gameObject().name())
            continue;
        // Raised before the door starts to close, so that further taps during the closing can't
        // launch a second scene.
        launching = true;
        levelSceneLoader.SetNarrativeTutorialToLoad(replay.type);
        if (BackgroundMusicManager* music = BackgroundMusicManager::instance())
            music->StopMusic(false);
        CloseDoorAndLoadScene(SceneLoader::SCENE_NARRATIVE_TUTORIAL);
        return;
    }
}

// Splits the row at the first unplayable level. With level 4 there, 1 to 3 are opened, 4 shows why
// it is locked, by medals or by a tutorial, and from 5 on the buttons get no reason.
void MapLevelSelector::InitLevelButtons() {
    const int buttons = static_cast<int>(levelsButtons.size());
    const int firstLocked = FirstUnplayableLevel();
    for (int i = 0; i < buttons; ++i) {
        LevelButton* button = levelsButtons[static_cast<size_t>(i)].Get();
        if (button == nullptr)
            continue;
        const int n = i + 1;
        // One reward for each of the first two loops; NONE stands where no difficulty of the level
        // has been completed in that loop.
        LevelRewardType rewards[2] = {LevelRewardType::NONE, LevelRewardType::NONE};
        for (int loop = 0; loop < 2; ++loop) {
            const Difficulty highest = levelsProgression.GetHighestCompletedDifficulty(loop, n);
            if (highest != Difficulty::None)
                rewards[loop] = levelsProgression.GetHighestWonReward(n, highest, loop);
        }
        // Cleared first because the buttons are set up again when the difficulty changes, and a
        // level open in one campaign must not stay open in the other.
        button->IsUnlocked = false;
        button->IsLockedByMedals = false;
        if (n < firstLocked) {
            button->InitUnlocked(n, rewards[0], rewards[1]);
        } else if (n == firstLocked) {
            if (levelLockHelper->IsLockedByMedals(n))
                button->InitLockedByMedals(levelsProgression.GetAbsoluteNeededRewardsToUnlockLevel(n),
                                           rewards[0], rewards[1]);
            else
                button->InitLockedByTutorial();
        } else {
            button->SetContentVisibility();
        }
    }
}

// Takes a level number, not an index. Out of range gives null, so callers may ask for level 0 or
// for the one after the last and just test the result.
LevelButton* MapLevelSelector::ButtonOf(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > static_cast<int>(levelsButtons.size()))
        return nullptr;
    return levelsButtons[static_cast<size_t>(levelNumber - 1)].Get();
}

// The robot halts at the button's own stop when the scene gives one, otherwise on the button
// itself.
engine::Vec3 MapLevelSelector::StopOf(LevelButton& button) const {
    if (engine::GameObject* stop = button.SynchronizerStopGameObject.Get())
        return stop->transform().position();
    return button.transform().position();
}

void MapLevelSelector::InitMapCamera() {
    // Without level data the number is 0, which has no button, so the camera, halo and robot stay
    // where they are.
    const int n = levelData != nullptr ? levelData->LevelNumber : 0;
    LevelButton* button = ButtonOf(n);
    if (button == nullptr)
        return;
    if (engine::SpriteRenderer* halo = levelHalo.Get())
        halo->transform().SetPosition(button->transform().position());
    CenterCameraOnLevel(*button);
    if (MapSynchronizerAnimation* robotAnimation = mapSynchronizerAnimation.Get())
        robotAnimation->GoTo(StopOf(*button), 0.0f);
    // This is the case InitLevelData prepares by showing the level before the new one: the robot
    // starts there and travels on.
    if (LevelButton* next = ButtonOf(n + 1);
        next != nullptr && next->IsUnlocked && levelsProgression.ShouldShowNewlyUnlockedLevel(n + 1))
        StartRoutine(MoveToNextLevel());
}

engine::Routine MapLevelSelector::MoveToNextLevel() {
    co_await engine::WaitForSeconds{PAUSE_BEFORE_NEXT_LEVEL_TRAVEL};
    // One popup at a time: the travel, which ends on the new level's panel, waits for the rating
    // popup or the hard-mode message that the door's opening may bring.
    co_await engine::WaitWhile{[this] { return !doorOpened || IsMessagePopupActive(); }};
    // The number of the shown level is also the index of the next one: for level 4, ButtonOf(5) is
    // the target and index 4 its level. That is why n goes unchanged to UpdateShownLevel and to
    // the panel.
    const int n = levelData != nullptr ? levelData->LevelNumber : 0;
    LevelButton* target = ButtonOf(n + 1);
    if (target == nullptr)
        co_return;
    engine::Handle<LevelButton> targetHandle(target);
    // The panel is opened from the robot's arrival callback, through a routine that checks once
    // more that no message is showing.
    if (!target->TrailPoints.empty())
        if (MapSynchronizerAnimation* robotAnimation = mapSynchronizerAnimation.Get())
            robotAnimation->FollowTrail(target->TrailPoints, SYNCHRONIZATION_ROBOT_SPEED, StopOf(*target),
                                        target->transform().position(),
                                        [this, n] { StartRoutine(ShowPanelWhenNoMessage(n)); });
    if (MapCamera* camera = MapCameraComponent.Get()) {
        const engine::Vec3 p = target->transform().position();
        camera->GoTo(p.x, p.y);
    }
    if (engine::SpriteRenderer* halo = levelHalo.Get())
        halo->transform().SetPosition(target->transform().position());
    UpdateShownLevel(n);
    // UpdateShownLevel has changed the loader's current level, so the local pointer is taken
    // again.
    levelData = levelSceneLoader.CurrentLevelData;
}

// Compares positions already bounded to the map, so a button near the edge that can't be centred
// does not count as out of place. The panel is hidden only when the camera is really going to
// move.
void MapLevelSelector::CenterCameraOnLevel(LevelButton& button) {
    MapCamera* camera = MapCameraComponent.Get();
    if (camera == nullptr)
        return;
    const engine::Vec3 p = button.transform().position();
    if (camera->NeedsToMoveToReachPoint(p.x, p.y)) {
        HideLevelDescriptionPanel();
        camera->GoTo(p.x, p.y);
    }
}

void MapLevelSelector::OnDoorOpened() {
    // Releases MoveToNextLevel. The popups below are raised in this same call, so the waiting
    // routine finds them when it next checks.
    doorOpened = true;
    if (BackgroundMusicManager* music = BackgroundMusicManager::instance())
        music->PlayMusic();
    // The overlay and the post-processing follow the mode here for a map that opens in the hard
    // campaign; later changes go through OnDifficultyModeSwitched.
    if (levelsProgression.IsHardMode()) {
        if (OverlayManager* overlay = overlayCanvasManager.Get())
            overlay->DivideAlpha();
        SetPostProcessing(true);
    }
    if (achievements != nullptr && achievements->HasJustUnlockedHardMode) {
        // Cleared at once, so the message comes up a single time.
        achievements->HasJustUnlockedHardMode = false;
        HandlePopupShown();
        if (engine::GameObject* message = HardModeUnlockedGameObject.Get())
            message->SetActive(true);
        // Leaves before the rating request, so the two never open together; the three rating flags
        // below stay as they are in this case.
        return;
    }
    ShowRateUsPopupIfConsistent();
    // Cleared whether or not the popup was shown, so a result counts for one opening of the door
    // only.
    if (achievements != nullptr) {
        achievements->HasJustFinishedLevel13ForFirstTime = false;
        achievements->HasJustWonGoldForLevel4AtFirstAttempt = false;
        achievements->HasJustWonGoldOrSilver = false;
    }
}

void MapLevelSelector::ShowRateUsPopupIfConsistent() {
    if (achievements == nullptr)
        return;
    RateStateManager& rating = RateStateManager::Instance();
    if (!rating.CanRateApp())
        return;
    // Either of the two first-time feats is enough alone. An ordinary gold or silver counts only
    // together with the rating state's own test for a player who declined earlier.
    const bool due = achievements->HasJustWonGoldForLevel4AtFirstAttempt ||
                     achievements->HasJustFinishedLevel13ForFirstTime ||
                     (achievements->HasJustWonGoldOrSilver &&
                      rating.HasPreviouslyDeclinedButHasPlayedLongEnoughToBeInterestedInRating());
    if (!due)
        return;
    HandlePopupShown();
    rating.SavePopupShown();
    if (engine::GameObject* popup = RateUsPopupGameObject.Get())
        popup->SetActive(true);
}

bool MapLevelSelector::IsRateUsPopupActive() const {
    const engine::GameObject* popup = RateUsPopupGameObject.Get();
    return popup != nullptr && popup->activeSelf();
}

// The level panel is not counted here, which is why OnUpdate tests it separately.
bool MapLevelSelector::IsMessagePopupActive() const {
    const engine::GameObject* message = HardModeUnlockedGameObject.Get();
    return IsRateUsPopupActive() || (message != nullptr && message->activeSelf());
}

void MapLevelSelector::OnRateUsViewClosed() {
    HandlePopupHidden();
}

void MapLevelSelector::OnUpdate() {
    AbstractLevelScene::OnUpdate();
    if (launching)
        return;
    if (LevelDescriptionPanel* panel = levelDescriptionPanel_.Get();
        (panel != nullptr && panel->isActiveAndEnabled()) || IsMessagePopupActive()) {
        // A press still pending when a popup opens is forgotten, so its lift can't become a click
        // on the map once the popup has closed.
        touchDownOnMap = false;
        return;
    }
    // The overlay acts on the press: a press that closed the hard-mode message this frame is no
    // longer seen under a popup here, and must not go on as a tap on the map.
    if (InteractionsUtils::IsTouchDown() && engine::Time::frameCount() != popupHiddenFrame) {
        touchDownPosition = TouchScreen::PointerPosition();
        touchDownOnMap = true;
    }
    // The lift of a tap that closed a popup lands on the map: it went down on the popup, not here.
    if (InteractionsUtils::IsTouchUp() && std::exchange(touchDownOnMap, false)) {
        const engine::Vec2 up = TouchScreen::PointerPosition();
        // The limit applies to each axis separately. A longer move counts as a drag and only
        // closes the panel.
        if (std::fabs(up.x - touchDownPosition.x) < CLICK_MAX_MOVE &&
            std::fabs(up.y - touchDownPosition.y) < CLICK_MAX_MOVE)
            HandleClick();
        else
            HideLevelDescriptionPanel();
    }
}

void MapLevelSelector::HandleClick() {
    const engine::Vec3 world = TouchScreen::ToWorldPoint(TouchScreen::PointerPosition());
    engine::Collider2D* hit =
        engine::Physics2D::OverlapPoint({world.x, world.y}, engine::LayerMask::GetMask(LAYER_LEVEL_BUTTON));
    // Level buttons come first. A tap that misses them is ignored when it lands on the panel
    // layer; otherwise it closes the panel and may still hit a replay button.
    if (hit == nullptr) {
        if (engine::Physics2D::OverlapPoint({world.x, world.y}, engine::LayerMask::GetMask(LAYER_PANEL)) ==
            nullptr) {
            HideLevelDescriptionPanel();
            HandleTutorialButtonClick({world.x, world.y});
        }
        return;
    }
    for (size_t i = 0; i < levelsButtons.size(); ++i) {
        LevelButton* button = levelsButtons[i].Get();
        if (button == nullptr || button->gameObject().name() != hit->gameObject().name())
            continue;
        // Done before the lock is tested, so a tap on a locked level still brings it into view.
        CenterCameraOnLevel(*button);
        // Only an open button opens its level: one padlocked past the first unplayable level stays
        // shut even when the level itself could be played.
        if (!button->IsUnlocked)
            return;
        button->PlayClickSfx();
        if (engine::SpriteRenderer* halo = levelHalo.Get())
            halo->transform().SetPosition(button->transform().position());
        const int index = static_cast<int>(i);
        // The panel opens half a second after the robot arrives, or half a second after the tap
        // when there is no robot.
        if (MapSynchronizerAnimation* robotAnimation = mapSynchronizerAnimation.Get())
            robotAnimation->GoTo(StopOf(*button), SYNCHRONIZATION_ROBOT_SPEED,
                                 [this, index] { StartRoutine(ShowPanelAfter(index, 0.5f)); });
        else
            StartRoutine(ShowPanelAfter(index, 0.5f));
        return;
    }
}

// The level is looked up after the wait, so the panel shows the progression as it is at that
// moment.
engine::Routine MapLevelSelector::ShowPanelAfter(int levelIndex, float delay) {
    co_await engine::WaitForSeconds{delay};
    ShowLevelDescriptionPanel(levelsProgression.GetMultiPlayableLevel(levelIndex));
}

engine::Routine MapLevelSelector::ShowPanelWhenNoMessage(int levelIndex) {
    co_await engine::WaitWhile{[this] { return IsMessagePopupActive(); }};
    ShowLevelDescriptionPanel(levelsProgression.GetMultiPlayableLevel(levelIndex));
}

engine::Routine MapLevelSelector::HidePanelAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    HideLevelDescriptionPanel();
}

// The panel is created from its template on first use, as a child of the display, and afterwards
// only switched on and filled again. Init runs each time, because level, lock and difficulty may
// differ.
void MapLevelSelector::ShowLevelDescriptionPanel(const MultiPlayableConfig& playableLevel) {
    auto description = std::dynamic_pointer_cast<LevelDescription>(playableLevel.PlayableDescription);
    if (description == nullptr)
        return;
    // Input is switched over before the panel exists, so each way out that shows no panel has to
    // think of HandlePopupHidden.
    HandlePopupShown();
    if (levelDescriptionPanelGameObject.Get() == nullptr) {
        const engine::Template* panelTemplate =
            engine::Resources::LoadTemplate(LevelDescriptionPanel::TEMPLATE);
        engine::GameObject* display = MapInterfaceViewManagerGameObject.Get();
        if (panelTemplate == nullptr || display == nullptr) {
            logManager.LogWarning(TAG, "No level description panel to show");
            // Undoes the call above; without it dragging and swiping would stay off with nothing
            // on screen to close.
            HandlePopupHidden();
            return;
        }
        engine::GameObject* panel = engine::Instantiate(*panelTemplate, &display->transform());
        levelDescriptionPanelGameObject = panel;
        levelDescriptionPanel_ = panel->GetComponent<LevelDescriptionPanel>();
    } else {
        levelDescriptionPanelGameObject.Get()->SetActive(true);
    }
    LevelDescriptionPanel* panel = levelDescriptionPanel_.Get();
    if (panel == nullptr)
        return;
    const int n = description->LevelNumber;
    const Difficulty difficulty = levelsProgression.GetDifficultyToPlay(n);
    panel->Init(playableLevel, levelLockHelper->IsPlayable(n), difficulty, levelsProgression.IsHardMode(),
                this);
    // In this build the training difficulty shows no score or medals; the other cases show the
    // best score and reward for the level.
    if (BuildConfig::IsVeltraneVersion() && difficulty == Difficulty::Training)
        panel->HideScore();
    else
        panel->ShowScoreAndMedals(levelsProgression.GetHighestDifficultyScore(n),
                                  levelsProgression.GetHighestWonReward(n, difficulty, -1));
}

// The overlay goes on to take the taps beside the popup, and the swipe and drag detectors go off
// so that the map does not scroll beneath it.
void MapLevelSelector::HandlePopupShown() {
    popupShown = true;
    if (OverlayManager* overlay = overlayCanvasManager.Get())
        overlay->SetEnabled(true);
    if (SwipeDetector* swipe = swipeDetector.Get())
        swipe->SetEnabled(false);
    if (DragDetector* drag = dragDetector.Get())
        drag->SetEnabled(false);
}

void MapLevelSelector::HandlePopupHidden() {
    popupShown = false;
    // OnUpdate compares this with the current frame and ignores a press made in the frame in which
    // a popup closed.
    popupHiddenFrame = engine::Time::frameCount();
    if (OverlayManager* overlay = overlayCanvasManager.Get())
        overlay->SetEnabled(false);
    if (SwipeDetector* swipe = swipeDetector.Get())
        swipe->SetEnabled(true);
    if (DragDetector* drag = dragDetector.Get())
        drag->SetEnabled(true);
}

// Can be called with no panel open or even created. It still runs HandlePopupHidden, so scrolling
// is switched back on and the frame is noted each time.
void MapLevelSelector::HideLevelDescriptionPanel() {
    HandlePopupHidden();
    if (engine::GameObject* panel = levelDescriptionPanelGameObject.Get())
        panel->SetActive(false);
}

// One press undoes one layer: the hard-mode message, then the rating popup, then the level panel,
// and only with none of them open does it leave for the home screen.
void MapLevelSelector::OnBackPressed() {
    // A message over the map goes first, as its own way out does.
    if (HideHardModeMessage())
        return;
    if (IsRateUsPopupActive()) {
        if (RateUsViewManager* popup = rateUsViewManager.Get())
            popup->OnBackPressed();
        return;
    }
    if (engine::GameObject* panel = levelDescriptionPanelGameObject.Get();
        panel != nullptr && panel->activeSelf()) {
        HideLevelDescriptionPanel();
        return;
    }
    if (launching)
        return;
    launching = true;
    CloseDoorAndLoadScene(SceneLoader::SCENE_HOME);
}

// Returns true only when it has closed the message, which tells the callers that the press or tap
// is used up.
bool MapLevelSelector::HideHardModeMessage() {
    engine::GameObject* message = HardModeUnlockedGameObject.Get();
    if (message == nullptr || !message->activeSelf())
        return false;
    HandlePopupHidden();
    message->SetActive(false);
    return true;
}

void MapLevelSelector::OnOverlayClicked() {
    if (HideHardModeMessage())
        return;
    // A tap beside the rating popup does not close it; it has to go through its own buttons or the
    // back button.
    if (IsRateUsPopupActive())
        return;
    StartRoutine(HidePanelAfter(0.1f));
}

// Does nothing when the camera is missing or carries no layer.
void MapLevelSelector::SetPostProcessing(bool enabled) {
    if (MapCamera* camera = MapCameraComponent.Get())
        if (engine::PostProcessLayer* layer = camera->postProcessLayer())
            layer->SetEnabled(enabled);
}

void MapLevelSelector::OnDragging(engine::Vec3, engine::Vec3) {
    HideLevelDescriptionPanel();
}

void MapLevelSelector::OnDifficultyModeSwitched() {
    HideLevelDescriptionPanel();
    // LoadLevelData keeps a level it finds in the loader, so the old mode's one has to go first.
    // The progression has already switched by now, and the new choice must be made before Init
    // places the camera and the halo by it.
    levelSceneLoader.ResetCurrentLevelData();
    LoadLevelData();
    Init();
    if (OverlayManager* flash = flashOverlayCanvasManager.Get()) {
        flash->gameObject().SetActive(true);
        flash->ShowFlash();
    }
    SetPostProcessing(levelsProgression.IsHardMode());
    if (OverlayManager* overlay = overlayCanvasManager.Get()) {
        // One alpha change for each change of mode, in step with the single DivideAlpha that
        // OnDoorOpened makes when the map opens in the hard campaign.
        if (levelsProgression.IsHardMode())
            overlay->DivideAlpha();
        else
            overlay->DoubleAlpha();
    }
}

// Stores the chosen level in the loader before any scene change, whichever scene comes next. A
// missing description or a launch under way makes it do nothing.
void MapLevelSelector::OnPlayLevelClicked(PlayableConfig playableConfig, Difficulty difficulty) {
    auto description = std::dynamic_pointer_cast<LevelDescription>(playableConfig.PlayableDescription);
    if (description == nullptr || launching)
        return;
    launching = true;
    if (BackgroundMusicManager* music = BackgroundMusicManager::instance())
        music->StopMusic(false);
    levelSceneLoader.SetLevelToLoad(levelsProgression.GameLoopIndex, description->CodeName,
                                    description->LevelNumber, difficulty);
    const char* next = nullptr;
    // A mandatory narrative tutorial goes before the level's tutorial pages, so with both due only
    // the narrative scene is opened from here. With neither, next stays null.
    if (levelsProgression.HasMandatoryNarrativeTutorial(description->LevelNumber, difficulty))
        next = SceneLoader::SCENE_NARRATIVE_TUTORIAL;
    else if (playableConfig.GamePlayConfig != nullptr &&
             !playableConfig.GamePlayConfig->TutorialPages.empty())
        next = SceneLoader::SCENE_TUTORIAL;
    if (next != nullptr && engine::SceneRegistry::Instance().Has(next)) {
        CloseDoorAndLoadScene(next);
        return;
    }
    // A tutorial scene this build lacks does not keep the player from the level.
    if (next != nullptr)
        logManager.LogWarning(TAG, std::string(next) + " is not built: playing the level straight away");
    // Reached when no tutorial is due as well as when its scene can't be found.
    CloseDoorAndLoadLevel();
}

} // namespace game
