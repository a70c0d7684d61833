#pragma once
// Rhythmic performance scores (integers from 0 to 100) of a list of taps against the beat, from
// circular statistics in single precision: every tap is a unit vector at its phase in the beat, and
// the mean vector's length R (1 when every tap falls at the same phase) and angle A (0 on the beat)
// make the precise score. The simple score ignores the phase and penalises a wrong tap count.

#include <functional>
#include <vector>

namespace game {

class IPerformancePeriodListener;

class RhythmicPerformanceScoreHelper {
public:
    /// The allowed difference between the tap count and the expected count, in percent of the latter.
    static constexpr int TAP_COUNT_THRESHOLD_PERCENT = 25;

    using SessionManagerLookup = std::function<IPerformancePeriodListener*()>;

    static RhythmicPerformanceScoreHelper& Instance();

    /// 0 for no tap; otherwise the combined score of R and |A| when tapsCountEligible, else 0. With
    /// logPerformance, a non-empty list is reported to the session (R and the signed A). beatsPerStep
    /// is not used by the formula.
    int GetAndLogPrecisePeriodPerformanceScore(const std::vector<float>& taps, int beatsPerStep,
                                               float beatDuration, bool tapsCountEligible,
                                               bool logPerformance);
    /// trunc(R x 100) shifted by the angle's band (+3 within 60 degrees down to -47 beyond 110),
    /// clamped to 0..100.
    int GetCombinedPerformanceScore(float vectorLength, float absoluteVectorAngle) const;
    /// R x ((threshold - diff) / threshold) x 100 truncated, 0 beyond the threshold; the expected
    /// count beatsPerStep is above 0.
    int GetSimplePeriodPerformanceScore(const std::vector<float>& taps, int beatsPerStep,
                                        float beatDuration) const;
    /// |numberOfTaps - expectedTapsPerStep| is at most a quarter of the expected count.
    bool IsTapsCountEligible(int numberOfTaps, int expectedTapsPerStep) const;
    int GetTapsCountDiff(int numberOfTaps, int expectedTapsPerStep) const;
    /// (expected x 25) / 100, the product in whole numbers, the division in float: 2.25 for 9.
    float GetTapsCountThreshold(int expectedTapsPerStep) const;
    /// The score clamped to 0..100.
    int GetRoundScore(int score) const;

    /// The session that receives the period reports; without one, the lookup gives it at the first report.
    void SetSessionManager(IPerformancePeriodListener* manager) { sessionManager = manager; }
    /// How a helper finds the session at its first report: installed once by the session services.
    static void SetSessionManagerLookup(SessionManagerLookup lookup);

private:
    IPerformancePeriodListener* SessionManager();
    static SessionManagerLookup& Lookup();

    IPerformancePeriodListener* sessionManager = nullptr;
};

} // namespace game
