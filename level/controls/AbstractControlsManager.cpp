/*
 * Connects the level's controls and on-screen views to a single listener that runs the game.
 * OnCreate resolves the view handles, Init supplies the configuration and the listener, and
 * OnStart puts everything in its waiting state; InitGameCanvas, InitGameComponents and
 * EnableGameControls then open the level to play. Taps, swipes, pauses and the end of time flow in
 * through the callbacks and on to the listener, while scores and level modes flow out to the
 * views. The flags listeningToRecorder and listeningToSwipes track the registrations that
 * OnDestroy has to undo.
 */
#include "level/controls/AbstractControlsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "frame/assets/PrefabsPoolsManager.h"
#include "frame/cameras/ViewportUtils.h"
#include "frame/core/LogManager.h"
#include "frame/saves/DeviceDataManager.h"
#include "frame/touch/PreciseSwipeHandler.h"
#include "frame/touch/SwipeDetector.h"
#include "frame/widgets/FastMenuButton.h"
#include "frame/widgets/OverlayManager.h"
#include "level/controls/ActivableItem.h"
#include "level/controls/MachineComboView.h"
#include "level/controls/MachineInterfaceViewManager.h"
#include "level/controls/MachineScoreView.h"
#include "level/controls/MachineTimeView.h"
#include "level/controls/ScoreGainFeedbackView.h"
#include "level/controls/ScoreGainFromSaboteurFeedbackView.h"
#include "level/controls/SliceFX.h"
#include "level/interfaces/IControlsListener.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/music/AudioManager.h"
#include "rhythm/sfx/SoundFXPoolManager.h"

namespace game {
namespace {

// Gives an empty handle when the object or the component is absent, which is why the methods below
// test Get() before they use a view.
template <class T> engine::Handle<T> TakeFrom(const engine::Handle<engine::GameObject>& handle) {
    engine::GameObject* go = handle.Get();
    return engine::Handle<T>(go != nullptr ? go->GetComponent<T>() : nullptr);
}

/// The views sit in a child of their scene object.
template <class T> engine::Handle<T> TakeFromChildren(const engine::Handle<engine::GameObject>& handle) {
    engine::GameObject* go = handle.Get();
    return engine::Handle<T>(go != nullptr ? go->GetComponentInChildren<T>(true) : nullptr);
}

// Looked up on each call and not cached, unlike the views taken in OnCreate.
ActivableItem* ItemOf(const engine::Handle<engine::GameObject>& handle) {
    engine::GameObject* go = handle.Get();
    return go != nullptr ? go->GetComponent<ActivableItem>() : nullptr;
}

} // namespace

AbstractControlsManager::AbstractControlsManager()
    : logManager(LogManager::Instance()), soundFXPoolManager(SoundFXPoolManager::Instance()),
      prefabsPoolsManager(PrefabsPoolsManager::Instance()) {}

AbstractControlsManager::~AbstractControlsManager() = default;

void AbstractControlsManager::OnCreate() {
    overlayManager_ = TakeFrom<OverlayManager>(OverlayGameObject);
    machineInterfaceViewManager_ = TakeFrom<MachineInterfaceViewManager>(MachineInterfaceViewGameObject);
    machineTimeView_ = TakeFromChildren<MachineTimeView>(MachineTimeViewGameObject);
    machineScoreView_ = TakeFromChildren<MachineScoreView>(MachineScoreViewGameObject);
    machineComboView_ = TakeFromChildren<MachineComboView>(MachineComboViewGameObject);
    beatTapsRecorder_ = TakeFrom<BeatTapsRecorder>(BeatTapsRecorderGameObject);
    swipeDetector_ = TakeFrom<SwipeDetector>(SwipeDetectorGameObject);
    // The swipe callbacks use this handler without a null check, so OnCreate must have run before
    // swipes are listened to.
    preciseSwipeHandler = std::make_unique<PreciseSwipeHandler>(this);
}

// Has to run after OnCreate, which fills machineTimeView_, and before OnStart, which reads the
// configuration and the duration to set up the timer.
void AbstractControlsManager::Init(const PlayableConfig& playableConfig, int levelDurationInSeconds,
                                   AudioManager* audioManager, IControlsListener* listener) {
    audioManager_ = audioManager;
    listener_ = listener;
    playableConfig_ = playableConfig;
    levelDurationInSeconds_ = levelDurationInSeconds;
    if (MachineTimeView* view = machineTimeView_.Get())
        view->Listener = this;
}

// Sets the state before play: score at zero, recorder off, pause menu hidden and overlay up. The
// overlay stays until InitGameCanvas lowers it.
void AbstractControlsManager::OnStart() {
    if (MachineInterfaceViewManager* frame = machineInterfaceViewManager_.Get())
        frame->ClearBottomInterface();
    if (MachineTimeView* view = machineTimeView_.Get()) {
        const auto& description = playableConfig_.PlayableDescription;
        // With no description the level is treated as timed. The duration given to Init is not
        // used when the level plays indefinitely.
        if (description != nullptr && description->PlayIndefinitely)
            view->InitTimer();
        else
            view->InitCountdown(levelDurationInSeconds_);
    }
    if (MachineScoreView* view = machineScoreView_.Get())
        view->SetScore(0, false);
    SetRecorderComponentEnabled(false);
    if (engine::GameObject* button = PauseButtonGameObject.Get())
        if (auto* fast = button->GetComponent<FastMenuButton>()) {
            // The click action holds a handle and not a bare pointer, so a click that comes after
            // this manager is gone does nothing.
            engine::Handle<AbstractControlsManager> self(this);
            fast->OnButtonClickAction = [self] {
                if (AbstractControlsManager* controls = self.Get())
                    controls->OnPause();
            };
        }
    SetPauseMenuItemEnabled(false);
    SetOverlayEnabled(true);
    SetInGameMargins();
}

void AbstractControlsManager::OnDestroy() {
    // Cleared only while it still points here, so that another listener set on the view in the
    // meantime keeps its place.
    if (MachineTimeView* view = machineTimeView_.Get(); view != nullptr && view->Listener == this)
        view->Listener = nullptr;
    // The flags limit the removal to registrations still in force; after DisableGameControls both
    // blocks are skipped.
    if (listeningToRecorder)
        if (BeatTapsRecorder* recorder = beatTapsRecorder_.Get())
            recorder->RemoveListener(this);
    if (listeningToSwipes)
        if (SwipeDetector* detector = swipeDetector_.Get())
            detector->RemoveListener(this);
    listeningToRecorder = false;
    listeningToSwipes = false;
}

void AbstractControlsManager::StartGame() {
    if (IControlsListener* target = listener())
        target->OnReadyToStartScenario();
}

void AbstractControlsManager::InitGameCanvas() {
    SetOverlayEnabled(false);
}

// Switches the recorder component on without recording yet: IsRecording and the tap listener wait
// for EnableGameControls.
void AbstractControlsManager::InitGameComponents() {
    SetRecorderComponentEnabled(true);
    if (BeatTapsRecorder* recorder = beatTapsRecorder_.Get())
        recorder->TapFeedbackEnabled = true;
}

void AbstractControlsManager::EnableGameControls() {
    if (BeatTapsRecorder* recorder = beatTapsRecorder_.Get()) {
        // The recorder keeps duplicates: a second registration would report every tap twice.
        if (!listeningToRecorder)
            recorder->AddListener(this);
        listeningToRecorder = true;
        recorder->IsRecording = true;
        recorder->TapFeedbackEnabled = true;
    }
    ListenToSwipes(true);
}

// Undoes EnableGameControls and also takes away the pause button. The recorder component itself
// stays enabled; recording, feedback and the registration are what stop.
void AbstractControlsManager::DisableGameControls() {
    DisablePauseButton();
    if (BeatTapsRecorder* recorder = beatTapsRecorder_.Get()) {
        recorder->TapFeedbackEnabled = false;
        recorder->IsRecording = false;
        recorder->RemoveListener(this);
    }
    // Cleared so that the next EnableGameControls registers again.
    listeningToRecorder = false;
    ListenToSwipes(false);
}

void AbstractControlsManager::DisablePauseButton() {
    if (engine::GameObject* halo = PauseButtonHaloGameObject.Get())
        if (auto* image = halo->GetComponent<engine::Image>())
            image->SetEnabled(false);
    SetPauseButtonItemEnabled(false);
}

void AbstractControlsManager::HideGameFeedbacks() {
    // The trail goes back to the pool it came from, whereas the pop-in below is destroyed for
    // good.
    if (engine::GameObject* trail = sliceFXGameObject_.Get())
        prefabsPoolsManager.DropInstance(sliceFxAssetReference, trail);
    // A later swipe asks the pool again and gets the same instance back.
    sliceFXGameObject_.Reset();
    sliceFX_.Reset();
    // A timed level ends only once its last step's pop-in has risen (the step counts then), so
    // nothing readable is cut short here.
    if (engine::GameObject* popIn = ScoreGainFeedbackViewGameObject.Get())
        engine::Destroy(popIn);
    // From here on ShowPeriodPerformance finds no pop-in and calls its callback at once.
    ScoreGainFeedbackViewGameObject.Reset();
}

void AbstractControlsManager::OnPause() {
    PauseGame();
}

// Sound and input stop before the menu appears, and the listener is told last, when time already
// stands still. The tap registration is kept, so ResumeGame needs only to enable the recorder
// again and not to add the listener a second time.
void AbstractControlsManager::PauseGame() {
    soundFXPoolManager.Pause();
    SetRecorderComponentEnabled(false);
    if (BeatTapsRecorder* recorder = beatTapsRecorder_.Get())
        recorder->TapFeedbackEnabled = false;
    ListenToSwipes(false);
    ShowPauseMenu();
    engine::Time::SetTimeScale(0.0f);
    if (IControlsListener* target = listener())
        target->OnPausedLevel();
}

// Time runs again before the listener is told, and swipes and taps come back after it, so the
// listener has handled the resume by the time input returns.
void AbstractControlsManager::ResumeGame() {
    soundFXPoolManager.Resume();
    HidePauseMenu();
    engine::Time::SetTimeScale(1.0f);
    if (IControlsListener* target = listener())
        target->OnResumedLevel();
    ListenToSwipes(true);
    SetRecorderComponentEnabled(true);
    if (BeatTapsRecorder* recorder = beatTapsRecorder_.Get())
        recorder->TapFeedbackEnabled = true;
}

void AbstractControlsManager::ShowPauseMenu() {
    SetOverlayEnabled(true);
    SetPauseMenuItemEnabled(true);
}

void AbstractControlsManager::HidePauseMenu() {
    SetOverlayEnabled(false);
    SetPauseMenuItemEnabled(false);
}

void AbstractControlsManager::RestartGame() {
    // The time scale is global and PauseGame sets it to 0; without this, a restart chosen from the
    // pause menu would begin frozen.
    engine::Time::SetTimeScale(1.0f);
    if (IControlsListener* target = listener())
        target->OnRestartLevel();
}

void AbstractControlsManager::LeaveGame() {
    if (IControlsListener* target = listener())
        target->OnQuitRequested();
    // Restored after the listener has handled the request, the reverse of RestartGame, so time is
    // still stopped during OnQuitRequested if the game was paused.
    engine::Time::SetTimeScale(1.0f);
}

void AbstractControlsManager::OnTapRecorded() {
    if (IControlsListener* target = listener())
        target->OnTapRecorded();
}

// The listener and the precise handler get the start of the swipe whether or not a trail exists.
// The trail is fetched from the pool on the first swipe, then started again at the new position on
// later ones.
void AbstractControlsManager::OnSwipeStartDetected(engine::Vec2 position) {
    if (IControlsListener* target = listener())
        target->OnSwipeStarted(position);
    preciseSwipeHandler->HandleDetectedSwipeStart();
    if (SliceFX* trail = sliceFX_.Get()) {
        trail->Init(position);
        return;
    }
    // One request at a time: swipes before the trail arrives must not spawn more trails.
    if (sliceFxRequested || !sliceFxAssetReference.RuntimeKeyIsValid())
        return;
    sliceFxRequested = true;
    // The manager may be gone by the time the pool answers, so the callback goes through a handle
    // and gives up if it is empty.
    engine::Handle<AbstractControlsManager> self(this);
    prefabsPoolsManager.GetPrefabInstance(sliceFxAssetReference, &transform(),
                                          [self, position](engine::GameObject* instance) {
                                              AbstractControlsManager* controls = self.Get();
                                              if (controls == nullptr || instance == nullptr)
                                                  return;
                                              // Allows a fresh request once HideGameFeedbacks has
                                              // given the trail back.
                                              controls->sliceFxRequested = false;
                                              instance->SetActive(true);
                                              controls->sliceFXGameObject_ = instance;
                                              controls->sliceFX_ = instance->GetComponent<SliceFX>();
                                              // The trail starts where the swipe that asked for it
                                              // began, even if the finger has moved on since.
                                              if (SliceFX* trail = controls->sliceFX_.Get())
                                                  trail->Init(position);
                                          });
}

void AbstractControlsManager::OnSwipeMoveDetected(engine::Vec2 currentPosition, engine::Vec2 orientedVector) {
    // Fed before the trail is looked at, so swipes count even while the trail has yet to arrive.
    preciseSwipeHandler->HandleDetectedSwipeMove(currentPosition, orientedVector);
    if (SliceFX* trail = sliceFX_.Get())
        trail->MoveTo(currentPosition);
}

// Only the trail reacts to the end of a swipe; neither the listener nor the precise handler is
// told here.
void AbstractControlsManager::OnSwipeEndDetected(engine::Vec2 /*orientedVector*/) {
    if (SliceFX* trail = sliceFX_.Get())
        trail->Stop();
}

void AbstractControlsManager::OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& positions,
                                                       engine::Vec2 direction) {
    if (IControlsListener* target = listener())
        target->OnPreciseSwipeInProgress(positions, direction);
}

void AbstractControlsManager::OnTimeIsUp() {
    if (IControlsListener* target = listener())
        target->OnTimeIsUp();
}

void AbstractControlsManager::SetScore(const LevelScore& currentScore, bool smoothUpdate) {
    // The whole score is kept, while the views receive just the points and the combo multiplier.
    CurrentLevelScore = currentScore;
    if (MachineScoreView* view = machineScoreView_.Get())
        view->SetScore(currentScore.Score, smoothUpdate);
    if (MachineComboView* view = machineComboView_.Get())
        view->SetCombo(currentScore.ComboMultiplier);
}

void AbstractControlsManager::ChangeLevelMode(LevelMode levelMode) {
    // Kept because ShowPeriodPerformance passes the current mode on to the pop-in.
    levelMode_ = levelMode;
    if (MachineComboView* view = machineComboView_.Get())
        view->ChangeLevelMode(levelMode);
    MachineInterfaceViewManager* frame = machineInterfaceViewManager_.Get();
    if (levelMode == LevelMode::FEVER) {
        if (OverlayManager* overlay = overlayManager_.Get())
            overlay->ShowFlash();
        if (frame != nullptr)
            frame->ShowFever();
    } else if (frame != nullptr) {
        frame->HideFever();
    }
}

// The caller can count on onScoreMovedUp even without a pop-in: if the object is missing, inactive
// in the hierarchy or lacks the view, it is called at once. Otherwise it is handed to the pop-in's
// Show.
void AbstractControlsManager::ShowPeriodPerformance(PerformanceGrade grade, int score, int newComboMultiplier,
                                                    engine::Vec2 scaffoldingPosition,
                                                    std::function<void()> onScoreMovedUp) {
    engine::GameObject* popInObject = ScoreGainFeedbackViewGameObject.Get();
    ScoreGainFeedbackView* popIn = popInObject != nullptr && popInObject->activeInHierarchy()
                                       ? popInObject->GetComponent<ScoreGainFeedbackView>()
                                       : nullptr;
    if (popIn == nullptr) {
        if (onScoreMovedUp)
            onScoreMovedUp();
        return;
    }
    // A step shorter than the pop-in would kill the previous one with its score unapplied: finish it.
    if (const auto& running = popIn->showAndMoveSequence(); running && running->IsPlaying())
        running->Kill(true);
    // The offset is added in world units, before the conversion to screen coordinates.
    const engine::Vec3 screen = ViewportUtils::GetAdjustedWorldToScreenPoint(
        {scaffoldingPosition.x, scaffoldingPosition.y + PERIOD_FEEDBACK_Y_OFFSET, 0.0f});
    popIn->Show(levelMode_, grade, score, newComboMultiplier, {screen.x, screen.y},
                std::move(onScoreMovedUp));
}

int AbstractControlsManager::GetGameTime() {
    MachineTimeView* view = machineTimeView_.Get();
    // A result of 0 can mean that there is no time view as well as a timer standing at 0.
    return view != nullptr ? view->Timer : 0;
}

void AbstractControlsManager::DecreaseTimer() {
    if (MachineTimeView* view = machineTimeView_.Get())
        view->DecreaseTime();
}

void AbstractControlsManager::ShowSaboteurDiedBonus(engine::Vec2 position, int bonus) {
    if (engine::GameObject* object = ScoreGainFromSaboteurFeedbackViewGameObject.Get())
        if (auto* view = object->GetComponent<ScoreGainFromSaboteurFeedbackView>())
            view->Show(position, bonus);
}

void AbstractControlsManager::SetInGameMargins() {
    MachineInterfaceViewManager* frame = machineInterfaceViewManager_.Get();
    // With no frame to measure, the margins held by the device data stay as they were.
    if (frame == nullptr)
        return;
    DeviceDataManager::Instance().SetInGameMargins(frame->GetTopMargin(), frame->GetBottomMargin());
}

void AbstractControlsManager::SetPauseButtonItemEnabled(bool enabled) {
    if (ActivableItem* item = ItemOf(PauseButtonGameObject))
        item->SetEnabled(enabled);
}

void AbstractControlsManager::SetPauseMenuItemEnabled(bool enabled) {
    if (ActivableItem* item = ItemOf(PauseMenuGameObject))
        item->SetEnabled(enabled);
}

// Shared by two uses: the wait before play, raised in OnStart and lowered in InitGameCanvas, and
// the pause menu, which raises and lowers it with itself.
void AbstractControlsManager::SetOverlayEnabled(bool enabled) {
    if (OverlayManager* overlay = overlayManager_.Get())
        overlay->SetEnabled(enabled);
}

// Acts on the component as a whole; IsRecording and the tap registration are handled apart, in
// EnableGameControls and DisableGameControls.
void AbstractControlsManager::SetRecorderComponentEnabled(bool enabled) {
    if (BeatTapsRecorder* recorder = beatTapsRecorder_.Get())
        recorder->SetEnabled(enabled);
}

void AbstractControlsManager::ListenToSwipes(bool listen) {
    SwipeDetector* detector = swipeDetector_.Get();
    if (detector == nullptr)
        return;
    if (listen)
        detector->AddListener(this);
    else
        detector->RemoveListener(this);
    // Reached only with a detector present, so the flag is never set for a registration that could
    // not be made.
    listeningToSwipes = listen;
}

} // namespace game
