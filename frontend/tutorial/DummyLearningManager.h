#pragma once
// The dummies' scenario: two dummies to clear with a worker's EMP. After three beats of tickling
// without a kill the intern reminds how to fire it, once until the next dummy is controlled.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class DummyLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "DummyLearningManager";
    static constexpr int NUMBER_OF_BEATS_BEFORE_HELP_INSTRUCTION = 3;
    static constexpr const char* HELP_MESSAGE = "NarrativeTutorialDummyAnnoying";

    DummyLearningManager();

    void OnEnemyStillNotKilled() override;
    void OnEnemyTrainingSuccess() override;

    int GetAnnoyedBeatCount() const { return annoyedBeatCount; }

private:
    int annoyedBeatCount = 0;
};

} // namespace game
