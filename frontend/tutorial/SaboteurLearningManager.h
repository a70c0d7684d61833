#pragma once
// The saboteur's scenario: an alarm opening, then one Mk0 saboteur to beat until it runs away.
//
// The saboteur calls other enemies, whose kills and hits reach the learning site like its own;
// only the saboteur running away counts, so beating a called thief neither ends the scenario nor
// sends another saboteur.

#include "frontend/tutorial/AbstractEnemyLearningManager.h"

#include <string_view>

namespace game {

class SaboteurLearningManager : public AbstractEnemyLearningManager {
public:
    static constexpr std::string_view TAG = "SaboteurLearningManager";

    SaboteurLearningManager();

    void OnSaboteurRanAway() override;
    void OnEnemyTrainingSuccess() override;
    void OnEnemyTrainingFailure() override {}

private:
    bool saboteurRanAway = false;
};

} // namespace game
