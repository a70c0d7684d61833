#pragma once
// The gameplay tutorial (level 1, mandatory before the first level): the intern explains the game,
// then the player keeps the beat and builds the three floors of a ghosted tower, period after period.
// The first good period explains the grades, the timer and the score pop-in, the second floor the
// score and the combo, the third floor starts the fever and explains it; the run ends as a won level
// with the intern's farewell. Periods graded MISS before the first good one change nothing.
//
// Scene set-up: as AbstractNarrativeTutorialManager, plus the heads-up display's timer and score
// pop-in objects (the hand's targets) and the site's scaffolding gauge.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frontend/tutorial/AbstractNarrativeTutorialManager.h"
#include "level/scaffolding/ScaffoldingGaugeManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameplayLearningManager : public AbstractNarrativeTutorialManager {
public:
    static constexpr std::string_view TAG = "GameplayLearningManager";
    /// World units from the timer to the hand pointing at it, and the hand's turn there (degrees).
    static constexpr float HAND_RIGHT_OF_TIMER = 2.5f;
    static constexpr float HAND_BELOW_TIMER = 0.5f;
    static constexpr int HAND_TOWARDS_TIMER_ROTATION = 70;
    /// World units from the score pop-in to the hand pointing at it, and the hand's turn there.
    static constexpr float HAND_LEFT_OF_SCORE_FEEDBACK = 4.0f;
    static constexpr int HAND_TOWARDS_SCORE_FEEDBACK_ROTATION = -90;
    /// The grade message's key is this followed by the grade's name.
    static constexpr const char* GRADE_MESSAGE_PREFIX = "NarrativeTutorialGameplayPerformance";

    enum class State { CREATED = 0, FIRST_FLOOR_BUILT = 1, SECOND_FLOOR_BUILT = 2, TOWER_BUILT = 3 };

    // Set in the scene.
    engine::Handle<engine::GameObject> TimerGameObject;
    engine::Handle<engine::GameObject> ScoreGainFeedbackViewGameObject;
    engine::Handle<game::ScaffoldingGaugeManager> ScaffoldingGaugeManager;

    void OnEnable() override;
    void OnNewFloorBuilt(int floorNumber) override;
    void StartScenario() override;
    void HandlePerformanceResult(int periodRhythmicPerformanceScore,
                                 const PerformanceThreshold& performanceThreshold) override;
    void OnDoorOpened() override;
    LearningConstructionSiteManager::Type GetConstructionSiteManagerType() override {
        return LearningConstructionSiteManager::Type::GHOSTED;
    }
    std::vector<std::string> GetFinishSpeechMessages() override;
    std::vector<Action> GetFinishSpeechActions() override;
    bool AllowMessageClick() override { return !IsEvaluating(); }
    GamePlayProgress GetGamePlayProgressToPass() override { return GamePlayProgress::GAMEPLAY; }
    int GetEnemiesCount() override { return 0; }

    // Own message actions.
    void ShowConstructionSiteShowTambourinAndNextMessage();
    void MoveHandTowardsTimerAndShowNextMessage();
    void MoveHandTowardsScoreFeedbackAndShowNextMessage();
    /// The tower is up: the tutorial stops and ends as a won level (no camera ride).
    void ShowFinishSpeech();

    State GetState() const { return state; }

    /// The story's sequences (language keys).
    static std::vector<std::string> WelcomeMessages();
    /// The performance sequence with the grade message of `grade` before its last message.
    static std::vector<std::string> PerformanceMessages(PerformanceGrade grade);
    static std::vector<std::string> ScoreMessages();
    static std::vector<std::string> FeverMessages();

private:
    /// The fever sequence, once the fever banner has left the bubble's band.
    engine::Routine ExplainFeverOnceTheBannerHasGone();

    State state = State::CREATED;
};

} // namespace game
