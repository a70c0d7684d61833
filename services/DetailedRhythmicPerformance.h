#pragma once
// One scored period of taps as the session keeps it.

#include <string>

namespace game {

class DetailedRhythmicPerformance {
public:
    /// 0 to 100.
    int PerformanceScore = 0;
    /// Length of the mean resultant vector of the period's tap phases, 0 to 1.
    float VectorLength = 0.0f;
    /// Signed angle of that vector, degrees.
    float VectorDirection = 0.0f;

    /// The research log's compact JSON: "performance", "vectorLength", "vectorDirection".
    std::string ToJson() const;
};

} // namespace game
