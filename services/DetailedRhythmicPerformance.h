#pragma once
// One scored period of taps as the session keeps it.

namespace game {

class DetailedRhythmicPerformance {
public:
    /// 0 to 100.
    int PerformanceScore = 0;
    /// Length of the mean resultant vector of the period's tap phases, 0 to 1.
    float VectorLength = 0.0f;
    /// Signed angle of that vector, degrees.
    float VectorDirection = 0.0f;
};

} // namespace game
