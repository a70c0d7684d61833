#pragma once
// Watches the stream of taps of a calibration attempt or of a training and tells its listener when
// the rhythm is found, then kept well or kept correctly. Taps go through the tracker (without the
// EMP hold); a gap of 1.5 beats or more between the two latest taps starts the count again.

#include <vector>

namespace game {

class AbstractRhythmHandler;
class BaseRhythmicPerformanceTracker;
class IRhythmVerifierListener;
class LogManager;
class RhythmicPerformanceScoreHelper;

class RhythmVerifier {
public:
    static constexpr const char* TAG = "RhythmVerifier";
    /// A measure counts as completely tapped each time the tap count reaches a multiple of this.
    static constexpr int NUMBER_OF_BEATS_IN_MEASURE = 4;
    /// At most the last 8 taps are judged once 9 or more are recorded.
    static constexpr int PERF_MAX_REQUIRED_TAPS = 8;

    /// None of the three is owned; they must outlive the verifier. No listener skips the calls.
    RhythmVerifier(AbstractRhythmHandler* rhythmHandler,
                   BaseRhythmicPerformanceTracker* rhythmicPerformanceTracker,
                   IRhythmVerifierListener* listener);

    /// Records a tap now and judges the taps: once more than `performanceRequiredTaps` successive
    /// taps are on the rhythm, the latest ones are scored, precisely (latency removed) or simply.
    void HandleRecordedTap(int performanceRequiredTaps, bool usePrecision);
    /// The two latest taps are less than 1.5 beats apart.
    bool AreSuccessiveTapsGood(float secondLast, float last) const;
    /// Both tap counters back to 0; whether the rhythm was found is kept.
    void ResetTapsCount();
    static std::vector<float> Clone(const std::vector<float>& taps);

    int TotalSuccessiveTaps() const { return totalSuccessiveTaps; }
    int StateSuccessiveTaps() const { return stateSuccessiveTaps; }
    bool FoundRhythm() const { return foundRhythm; }

private:
    void CheckRhythmicPerformanceIfConsistentRhythm(const std::vector<float>& taps,
                                                    int performanceRequiredTaps, bool usePrecision);
    void CheckRhythmicPerformance(const std::vector<float>& taps, int requiredTaps, bool usePrecision);

    BaseRhythmicPerformanceTracker* rhythmicPerformanceTracker;
    AbstractRhythmHandler* rhythmHandler;
    RhythmicPerformanceScoreHelper& rhythmPerformanceScoreHelper;
    LogManager& logManager;
    int totalSuccessiveTaps = 0;
    int stateSuccessiveTaps = 0;
    bool foundRhythm = false;
    IRhythmVerifierListener* listener;
    // Reused copies of the tracker's taps.
    std::vector<float> taps;
    std::vector<float> judged;
};

} // namespace game
