#pragma once
// Receives every scored period of taps (one per continuous part of a step) from the score helper.
// The session telemetry implements it; the rhythm engine cannot see the session services, so this
// one operation is the seam between them.

#include <vector>

namespace game {

class IPerformancePeriodListener {
public:
    virtual ~IPerformancePeriodListener() = default;
    /// taps: the part's tap times in seconds on the rhythm clock, latency removed; tapsEligible: the
    /// step's tap count was eligible; vectorLength and the signed vectorAngle (degrees) of the mean
    /// resultant vector; performanceScore: the part's score, 0 to 100.
    virtual void CompletePeriod(const std::vector<float>& taps, bool tapsEligible, float vectorLength,
                                float vectorAngle, int performanceScore) = 0;
};

} // namespace game
