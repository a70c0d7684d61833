#pragma once
// The popup describing one level of the map: city, name, number, monument, duration, tempo and
// track, the best score and medals, and the play button (in the research edition a training button
// and a normal button). Carried by the object template "LevelDescriptionPanel".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/records/Difficulty.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/LevelRewardType.h"
#include "frame/records/MultiPlayableConfig.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RichText;
} // namespace engine

namespace game {

class HardModeLevelDescriptionPanelFx;
class HardModeMapSmokeFx;
class ILevelDescriptionPanelListener;
class MenuButton;

class LevelDescriptionPanel : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "LevelDescriptionPanel";
    static constexpr const char* RESEARCH_TOP = "UI/Map/UI_carte_lvl_veltrane_main_top";
    static constexpr const char* RESEARCH_BOTTOM = "UI/Map/UI_carte_lvl_veltrane_main_bottom";
    /// The no-score value of the progression.
    static constexpr int NO_SCORE = -1;
    /// Taps on the backgrounds' parts more transparent than this pass through.
    static constexpr float ALPHA_HIT_THRESHOLD = 0.5f;
    /// Canvas units at the lower background's bottom edge that take no taps (none in the research
    /// edition).
    static constexpr float BOTTOM_TOUCH_INSET = 240.0f;
    /// Opacity of the normal button's black main and sub texts while it waits for the training.
    static constexpr float GREYED_TEXT_ALPHA = 0.7f;

    /// Set in the template.
    engine::Handle<engine::GameObject> BackgroundTopGameObject;
    engine::Handle<engine::GameObject> BackgroundBottomGameObject;
    engine::Handle<engine::GameObject> EyesGameObject;
    engine::Handle<engine::GameObject> CityNumberGameObject;
    engine::Handle<engine::GameObject> LevelNameGameObject;
    engine::Handle<engine::GameObject> LevelNumberGameObject;
    engine::Handle<engine::GameObject> BuildingNameGameObject;
    engine::Handle<engine::GameObject> TrackNameGameObject;
    engine::Handle<engine::GameObject> DurationGameObject;
    engine::Handle<engine::GameObject> BpmGameObject;
    engine::Handle<engine::GameObject> PlayerGameObject;
    engine::Handle<engine::GameObject> PlayButtonGameObject;
    /// Bronze, silver, gold.
    std::vector<engine::Handle<engine::GameObject>> MedalsGameObjects;
    /// One per star count, from one star.
    std::vector<engine::Handle<engine::GameObject>> DifficultySpritesGameObjects;
    engine::Handle<engine::GameObject> PlayTrainingButtonGameObject;
    engine::Handle<engine::GameObject> PlayNormalButtonGameObject;
    engine::Handle<engine::RichText> PlayNormalButtonMainText;
    engine::Handle<engine::RichText> PlayNormalButtonSubText;
    engine::Handle<engine::RichText> PlayNormalButtonNoTrainingText;
    /// The hard campaign's lightning around the panel, and its smokes: each list shows all its smokes
    /// but one (two from five smokes on).
    engine::Handle<game::HardModeLevelDescriptionPanelFx> HardModeLevelDescriptionPanelFx;
    std::vector<engine::Handle<HardModeMapSmokeFx>> HardModeMapSmokeBigFx;
    std::vector<engine::Handle<HardModeMapSmokeFx>> HardModeMapSmokeSmallFx;

    std::shared_ptr<LevelDescription> Description;
    MultiPlayableConfig Config;

    void OnStart() override;
    void OnDisable() override;

    void Init(const MultiPlayableConfig& multiPlayableConfig, bool isPlayable, Difficulty currentDifficulty,
              bool hardMode, ILevelDescriptionPanelListener* listener);
    /// A score of NO_SCORE empties the line and hides its pill; the best-score button is interactable exactly
    /// while the games platform is signed in.
    void ShowScoreAndMedals(int score, LevelRewardType highestWonRewardType);
    void HideScore();
    void ShowMedals(LevelRewardType highestWonRewardType);

    void OnPlayClicked();
    void OnPlayRegularClicked();
    void OnPlayTrainingClicked();
    void OnBestScoreClicked();

    Difficulty currentDifficultyShown() const { return currentDifficulty; }
    /// The text of one of the panel's text objects, for the texts' owner and the tests.
    static std::string TextOf(engine::GameObject* object);

private:
    void SetText(engine::GameObject* object, const std::string& text);
    void SetDifficulty(int index);
    void SetBackgroundTouchAreas();
    void ShowHardModeDressing();
    void InitResearchButtons();
    /// The best-score pill is drawn only while it holds a score.
    void ShowScorePill(bool shown);
    void Play(Difficulty difficulty);
    engine::Routine Lightning();

    ILevelDescriptionPanelListener* listener = nullptr;
    Difficulty currentDifficulty = Difficulty::None;
    int levelNumber = 0;
    bool isHardMode = false;
};

} // namespace game
