#pragma once
// The end-of-level recap: level number and monument, won or lost, the score, the rhythm grade,
// the medals reached (campaign) and the player's leaderboard rank, with leave and restart buttons.
//
// Expects: a SingleSourceAudioManager on the same object (the jingle), the objects below set by the
// "ScoreRecap" template, ConfigureLevel before ShowPerformanceRewardsAndRank.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/records/LevelDescription.h"
#include "frame/records/LevelReward.h"
#include "level/LevelScore.h"
#include "level/progression/IMedalsRecapListener.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class AbstractGamesPlatformManager;
class AbstractLeaderboardManager;
class IEndOfLevelViewListener;
class LoaderFx;
class MedalsRecapView;
class RhythmicPerformanceRecapView;
class SingleSourceAudioManager;
class SoundFxData;

class ScoreRecapView : public engine::Component, public IMedalsRecapListener {
public:
    static constexpr const char* TAG = "ScoreRecapView";
    static constexpr const char* JINGLE_SUCCESS = "JingleSuccess";
    static constexpr const char* JINGLE_FAILURE = "JingleFailure";
    static constexpr const char* SCORE_SHOWN_SOUND = "Menus/Scripted/ScoreShown";
    static constexpr const char* RANK_SHOWN_SOUND = "Menus/Scripted/RankShown";
    /// Advice keys run from "LostAdviceText1" to "LostAdviceText" + ADVICE_COUNT.
    static constexpr int ADVICE_COUNT = 11;

    enum class EndState { WON = 0, LOST = 1 };

    /// Set in the template.
    engine::Handle<engine::GameObject> WonContainerGameObject;
    engine::Handle<engine::GameObject> LoseContainerGameObject;
    /// A button with a text and a LoaderFx inside.
    engine::Handle<engine::GameObject> PlayerRankGameObject;
    engine::Handle<engine::GameObject> MedalsRecapViewGameObject;
    engine::Handle<engine::GameObject> RhythmicPerformanceRecapViewGameObject;
    engine::Handle<engine::GameObject> LevelNumberTextGameObject;
    engine::Handle<engine::GameObject> LevelStateTextGameObject;
    engine::Handle<engine::GameObject> LevelMonumentNameTextGameObject;
    engine::Handle<engine::GameObject> ScoreValueTextGameObject;
    engine::Handle<engine::GameObject> WonRhythmicGradeLabel;
    engine::Handle<engine::GameObject> LostRhythmicGradeLabel;
    engine::Handle<engine::GameObject> LostAdviceText;
    engine::Handle<engine::GameObject> LostCrossImage;
    /// Seconds between the reveal's items.
    float DelayBetweenItems = 0.3f;
    /// Whether the device is online; no reachability query exists on the desktop, so online.
    std::function<bool()> IsInternetReachable = [] { return true; };

    void OnCreate() override;
    void OnEnable() override;

    void ConfigureLevel(bool won, bool showMedals, const LevelScore& levelScore,
                        const LevelDescription& levelDescription, const std::vector<LevelReward>& rewards,
                        bool isHardMode, IEndOfLevelViewListener* listener);
    /// Once the recap has slid in: score, rhythm, then (won) medals and rank, paced.
    void ShowPerformanceRewardsAndRank();
    /// Stops the reveal and shows everything at once.
    void ShowPerformanceAndRewardsImmediately();
    void ShowRankIfPossible();

    // Buttons.
    void OnPlayerRankButtonClicked();
    void OnLeave();
    void OnRestart();

    void OnMedalShown() override {}

    EndState GetEndState() const { return endState; }
    /// The rank button's text.
    std::string GetPlayerRankText() const;

private:
    engine::Routine ShowPerformanceRewardsAndRankRoutine();
    void ShowScore();
    void OnRankReceived(int rank);
    static void SetText(const engine::Handle<engine::GameObject>& target, const std::string& text);
    static void SetActive(const engine::Handle<engine::GameObject>& target, bool active);
    void SetRankText(const std::string& key);
    void SetRankInteractable(bool interactable);

    IEndOfLevelViewListener* listener = nullptr;
    MedalsRecapView* medalsRecapView = nullptr;
    RhythmicPerformanceRecapView* rhythmicPerformanceRecapView = nullptr;
    LevelScore levelScore;
    bool showMedals = false;
    bool isHardMode = false;
    int levelNumber = 0;
    EndState endState = EndState::WON;
    SingleSourceAudioManager* audioManager = nullptr;
    engine::Text* playerRankText = nullptr;
    LoaderFx* playerRankLoader = nullptr;
    AbstractGamesPlatformManager* gamesPlatformManager = nullptr;
    AbstractLeaderboardManager* leaderboardManager = nullptr;
    std::shared_ptr<SoundFxData> scoreShownSoundFx;
    std::shared_ptr<SoundFxData> rankShownSoundFx;
    engine::RoutineHandle revealRoutine;
};

} // namespace game
