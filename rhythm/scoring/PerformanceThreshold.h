#pragma once
// One row of a scoring table: the grade and points of every score from its minimum up to the next
// row's minimum.

#include "rhythm/scoring/PerformanceGrade.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class PerformanceThreshold {
public:
    /// Lowest rhythmic performance score (0 to 100) of this row.
    int rhythmicPerformanceMinimumScore{0};
    /// Read with the row; nothing uses it.
    int ScorePoints{0};
    /// Construction points of a step in the narrative tutorials.
    int ConstructionPoints{0};
    PerformanceGrade Grade{PerformanceGrade::MISS};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
