/*
 * Fills a reusable panel from a level's configuration and reports the chosen difficulty to a
 * listener. Init stores the configuration, writes the texts, sets up the buttons and stars, then
 * starts or clears the hard campaign's effects; the play handlers later read what it stored. Score
 * and medals come separately through ShowScoreAndMedals, so after a new Init they still show the
 * previous level until that is called. Since the panel is reused, each step has to undo the
 * opposite state as well as set its own.
 */
#include "frontend/map/LevelDescriptionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/Formatter.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/text/LocalizationManager.h"
#include "frame/widgets/MenuButton.h"
#include "frontend/map/HardModeLevelDescriptionPanelFx.h"
#include "frontend/map/HardModeMapSmokeFx.h"
#include "frontend/map/ILevelDescriptionPanelListener.h"
#include "frontend/map/SmokeGroups.h"

namespace game {

namespace {

// Strips spaces and tabs at both ends: " Harbour " has first 1 and last 7, so 7 characters are
// kept. Blank text must return early, as substr would throw on a start of npos.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

void LevelDescriptionPanel::OnStart() {
    if (!BuildConfig::IsVeltraneVersion())
        return;
    if (engine::GameObject* top = BackgroundTopGameObject.Get())
        if (auto* image = top->GetComponent<engine::Image>())
            image->SetSprite(RESEARCH_TOP);
    if (engine::GameObject* bottom = BackgroundBottomGameObject.Get())
        if (auto* image = bottom->GetComponent<engine::Image>())
            image->SetSprite(RESEARCH_BOTTOM);
    if (engine::GameObject* eyes = EyesGameObject.Get())
        eyes->SetActive(false);
    if (engine::GameObject* play = PlayButtonGameObject.Get())
        play->SetActive(false);
}

void LevelDescriptionPanel::OnDisable() {
    // The panel's lightning stops with it.
    StopAllRoutines();
}

// Gives an empty string both when the object is missing and when it carries no text, so a caller
// cannot tell these from a text that is empty.
std::string LevelDescriptionPanel::TextOf(engine::GameObject* object) {
    auto* text = object != nullptr ? object->GetComponentInChildren<engine::RichText>(true) : nullptr;
    return text != nullptr ? text->text() : std::string();
}

void LevelDescriptionPanel::SetText(engine::GameObject* object, const std::string& value) {
    if (auto* text = object != nullptr ? object->GetComponentInChildren<engine::RichText>(true) : nullptr)
        text->SetText(value);
}

void LevelDescriptionPanel::Init(const MultiPlayableConfig& multiPlayableConfig, bool isPlayable,
                                 Difficulty difficulty, bool hardMode,
                                 ILevelDescriptionPanelListener* panelListener) {
    Config = multiPlayableConfig;
    // The cast gives null for a missing description or one that is not a level. Init then stops
    // with the new configuration and listener stored, but with the texts, levelNumber and effects
    // left as they were.
    Description = std::dynamic_pointer_cast<LevelDescription>(multiPlayableConfig.PlayableDescription);
    isHardMode = hardMode;
    listener = panelListener;
    currentDifficulty = difficulty;
    if (Description == nullptr)
        return;
    const LevelDescription& d = *Description;
    levelNumber = d.LevelNumber;

    LocalizationManager& texts = LocalizationManager::Instance();
    SetText(CityNumberGameObject.Get(), "- " + std::to_string(d.CityNumber) + " -");
    // Only the part before the first hyphen is shown: "Harbour - Night" becomes "Harbour". Without
    // a hyphen, find returns npos and substr keeps the whole name.
    SetText(LevelNameGameObject.Get(), Trimmed(d.Name.substr(0, d.Name.find('-'))));
    SetText(LevelNumberGameObject.Get(), texts.GetText("Level") + " " + std::to_string(d.LevelNumber));
    SetText(BuildingNameGameObject.Get(), texts.GetText(d.MonumentName));
    SetText(DurationGameObject.Get(),
            texts.GetText("Duration") + " " +
                Formatter::FormatTime(static_cast<float>(d.LevelAudioTrack.Length)));
    SetText(BpmGameObject.Get(), texts.GetText("Bpm") + " " + std::to_string(d.RhythmConfig.BeatsPerMinute));
    SetText(TrackNameGameObject.Get(),
            " " + d.LevelAudioTrack.Title + " - " + d.LevelAudioTrack.Author + " ");

    if (BuildConfig::IsVeltraneVersion()) {
        // Also before the panel's first frame, which hides the single play button for good.
        if (engine::GameObject* play = PlayButtonGameObject.Get())
            play->SetActive(false);
        InitResearchButtons();
    } else if (engine::GameObject* play = PlayButtonGameObject.Get())
        play->SetActive(isPlayable);
    // Stars count from one and the sprites from zero, so 3 stars light index 2. With 0 stars the
    // index is -1, which matches no sprite and hides them all.
    SetDifficulty(d.DifficultyStars - 1);
    SetBackgroundTouchAreas();

    // Ends the lightning loop of an earlier Init before a new one may start; otherwise a panel
    // initialised twice in the hard campaign would run two loops and flash too often.
    StopAllRoutines();
    ShowHardModeDressing();
}

void LevelDescriptionPanel::ShowHardModeDressing() {
    // The member handle has the same name as its class, so inside this class the type must be
    // written with its namespace.
    game::HardModeLevelDescriptionPanelFx* lightning = HardModeLevelDescriptionPanelFx.Get();
    if (!isHardMode) {
        // The panel is reused: one opened in the hard campaign and then in the regular one.
        if (lightning != nullptr)
            lightning->Hide();
        SmokeGroups::HideAll(HardModeMapSmokeBigFx);
        SmokeGroups::HideAll(HardModeMapSmokeSmallFx);
        return;
    }
    for (const auto* smokes : {&HardModeMapSmokeBigFx, &HardModeMapSmokeSmallFx})
        SmokeGroups::ShowAllBut(*smokes, smokes->size() >= 5 ? 2 : 1);
    if (lightning != nullptr)
        lightning->Show();
    StartRoutine(Lightning());
}

void LevelDescriptionPanel::SetBackgroundTouchAreas() {
    for (engine::GameObject* half : {BackgroundTopGameObject.Get(), BackgroundBottomGameObject.Get()})
        if (auto* image = half != nullptr ? half->GetComponent<engine::Image>() : nullptr)
            image->SetAlphaHitTestMinimumThreshold(ALPHA_HIT_THRESHOLD);
    if (engine::GameObject* bottom = BackgroundBottomGameObject.Get())
        if (auto* image = bottom->GetComponent<engine::Image>()) {
            // The padding is read, changed and written back so that the other three sides keep the
            // values from the template.
            engine::Graphic::Padding padding = image->raycastPadding();
            padding.bottom = BuildConfig::IsVeltraneVersion() ? 0.0f : BOTTOM_TOUCH_INSET;
            image->SetRaycastPadding(padding);
        }
}

void LevelDescriptionPanel::SetDifficulty(int index) {
    for (size_t i = 0; i < DifficultySpritesGameObjects.size(); ++i)
        if (engine::GameObject* stars = DifficultySpritesGameObjects[i].Get())
            stars->SetActive(static_cast<int>(i) == index);
}

// Reads levelNumber and currentDifficulty, so Init must set both first. Level 1 has no training
// button and its normal button works at once. Level 4 with Training shows both buttons, the normal
// one disabled with its main and sub texts; level 4 with another difficulty enables it and shows
// the no-training text instead.
void LevelDescriptionPanel::InitResearchButtons() {
    const bool first = levelNumber == 1;
    const bool training = currentDifficulty == Difficulty::Training;
    if (engine::GameObject* trainingButton = PlayTrainingButtonGameObject.Get())
        trainingButton->SetActive(!first);
    if (engine::GameObject* normal = PlayNormalButtonGameObject.Get())
        normal->SetActive(true);
    // This is the exact opposite of subTexts below, so the main and sub texts are only ever
    // visible in their greyed form.
    const bool normalEnabled = first || !training;
    // Main and sub texts show while a training comes first; the no-training text otherwise.
    const bool subTexts = !first && training;
    // Until the training is played, "play after the training" is greyed and does nothing yet; its
    // plate keeps its look, so the panel's two buttons stay one pair.
    for (engine::RichText* text : {PlayNormalButtonMainText.Get(), PlayNormalButtonSubText.Get()})
        if (text != nullptr) {
            text->gameObject().SetActive(subTexts);
            text->SetColor({0.0f, 0.0f, 0.0f, normalEnabled ? 1.0f : GREYED_TEXT_ALPHA});
        }
    if (engine::RichText* text = PlayNormalButtonNoTrainingText.Get())
        text->gameObject().SetActive(!subTexts);
    if (engine::GameObject* normal = PlayNormalButtonGameObject.Get())
        if (auto* button = normal->GetComponent<MenuButton>())
            button->SetInteractable(normalEnabled);
}

void LevelDescriptionPanel::ShowScoreAndMedals(int score, LevelRewardType highestWonRewardType) {
    // A score of 0 is a real result and is shown; only NO_SCORE and anything lower hide the line.
    if (score > NO_SCORE) {
        SetText(PlayerGameObject.Get(),
                LocalizationManager::Instance().GetText("BestScoreLabel") + " : " + std::to_string(score));
        ShowScorePill(true);
    } else {
        HideScore();
    }
    // The sign-in state is read once here, so a later sign-in reaches the button only at the next
    // call.
    if (engine::GameObject* player = PlayerGameObject.Get())
        if (auto* button = player->GetComponent<MenuButton>())
            button->SetInteractable(
                GamesPlatformManagerProvider::Instance().GetGamesPlatformManager().IsAuthenticated());
    ShowMedals(highestWonRewardType);
}

void LevelDescriptionPanel::HideScore() {
    SetText(PlayerGameObject.Get(), "");
    ShowScorePill(false);
}

void LevelDescriptionPanel::ShowScorePill(bool shown) {
    // No best score: no empty pill where it would stand.
    if (engine::GameObject* player = PlayerGameObject.Get())
        if (auto* image = player->GetComponent<engine::Image>())
            image->SetEnabled(shown);
}

// Medals add up: silver has rank 2, which lights bronze (needs 1) and silver (needs 2) but not
// gold (needs 3). NONE has rank 0 and clears all three.
void LevelDescriptionPanel::ShowMedals(LevelRewardType reward) {
    const int rank = reward == LevelRewardType::GOLD     ? 3
                     : reward == LevelRewardType::SILVER ? 2
                     : reward == LevelRewardType::BRONZE ? 1
                                                         : 0;
    for (size_t i = 0; i < MedalsGameObjects.size() && i < 3; ++i)
        if (engine::GameObject* medal = MedalsGameObjects[i].Get())
            medal->SetActive(rank >= static_cast<int>(i) + 1);
}

void LevelDescriptionPanel::Play(Difficulty difficulty) {
    if (listener == nullptr)
        return;
    PlayableConfig config;
    config.PlayableDescription = Config.PlayableDescription;
    // Looked up with find because a difficulty may have no entry; GamePlayConfig then keeps its
    // default value and the listener is still called.
    auto gamePlay = Config.PlayableGamePlayConfigs.find(difficulty);
    if (gamePlay != Config.PlayableGamePlayConfigs.end())
        config.GamePlayConfig = gamePlay->second;
    listener->OnPlayLevelClicked(config, difficulty);
}

void LevelDescriptionPanel::OnPlayClicked() {
    Play(currentDifficulty);
}

void LevelDescriptionPanel::OnPlayRegularClicked() {
    Play(currentDifficulty);
}

void LevelDescriptionPanel::OnPlayTrainingClicked() {
    Play(Difficulty::Training);
}

void LevelDescriptionPanel::OnBestScoreClicked() {
    LeaderboardManagerProvider::Instance().GetLeaderboardManager().ShowLeaderboardUI(levelNumber, isHardMode);
}

// Repeats the flash that ShowHardModeDressing has already shown once. Each round draws a new pause
// of 1 to 9 whole seconds, the upper bound being excluded. The effect's handle is resolved again
// after every wait, as the object may have gone in the meantime.
engine::Routine LevelDescriptionPanel::Lightning() {
    while (isActiveAndEnabled()) {
        co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Instance().Range(1, 10))};
        if (game::HardModeLevelDescriptionPanelFx* lightning = HardModeLevelDescriptionPanelFx.Get())
            lightning->Show();
    }
}

} // namespace game
