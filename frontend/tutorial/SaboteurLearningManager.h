#pragma once
// The saboteur's scenario: an alarm opening, then one Mk0 saboteur to beat until it runs away.
//
// The saboteur calls other enemies, whose kills and hits reach the learning site like its own.
// Only the saboteur's own report counts: beating a called thief does not end the scenario, and a
// called enemy's success does not send the next saboteur, since the site holds one saboteur at a
// time (a second would be refused yet counted as sent) and a saboteur in a tutorial never
// succeeds by itself: it leaves only once beaten.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class SaboteurLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "SaboteurLearningManager";

    SaboteurLearningManager();

    void OnSaboteurRanAway() override;
    void OnEnemyTrainingSuccess() override;
    /// A called enemy's success: the saboteur is still there, so no next one comes.
    void OnEnemyTrainingFailure() override {}

private:
    bool saboteurRanAway = false;
};

} // namespace game
