#pragma once
// A scoring table: the grade rows that turn a rhythmic performance score into a grade with its
// points, and the bonuses and combo bounds of the level score. Read from the text resource
// "ScoringSystem" of the levels or of the narrative tutorials.

#include "rhythm/scoring/ComboMultiplierConfiguration.h"
#include "rhythm/scoring/PerformanceThreshold.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

class ScoringSystem {
public:
    /// Score added for a floor.
    int FloorBonus{0};
    /// Score added when a saboteur runs away.
    int SaboteurRanAwayBonus{0};
    /// Score per second of time left.
    int ExtraSecondBonus{0};
    /// The grade rows, in ascending order of minimum score, the first at 0.
    std::vector<PerformanceThreshold> PerformancesThresholds;
    ComboMultiplierConfiguration ComboMultiplier;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
