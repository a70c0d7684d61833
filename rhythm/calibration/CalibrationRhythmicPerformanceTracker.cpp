#include "rhythm/calibration/CalibrationRhythmicPerformanceTracker.h"

#include "frame/core/MathsUtils.h"

namespace game {

void CalibrationRhythmicPerformanceTracker::Configure(float beatDuration, float latency, bool empAvailable,
                                                      AbstractRhythmHandler* handler,
                                                      IRhythmicPerformanceTrackerListener* trackerListener) {
    InGameRhythmicPerformanceTracker::Configure(beatDuration, latency, empAvailable, handler,
                                                trackerListener);
    initialBeatDiffs.clear();
    processedBeatDiffs.clear();
}

void CalibrationRhythmicPerformanceTracker::HandleTapWithNoDelay(float tapTime) {
    InGameRhythmicPerformanceTracker::HandleTapWithNoDelay(tapTime);
    initialBeatDiffs.push_back(MathsUtils::PositiveModulo(tapTime, BeatDuration));
    UpdateLatency();
}

void CalibrationRhythmicPerformanceTracker::ClearPreviousTaps(int keepCount) {
    const auto count = static_cast<std::ptrdiff_t>(initialBeatDiffs.size());
    if (keepCount >= 0 && count > keepCount) {
        // The phases at n - keepCount - 1 to n - 2: the tap that found the rhythm is not kept.
        std::vector<float> kept(initialBeatDiffs.end() - keepCount - 1, initialBeatDiffs.end() - 1);
        initialBeatDiffs = std::move(kept);
    }
    UpdateLatency();
}

float CalibrationRhythmicPerformanceTracker::GetDelaysCentre(const std::vector<float>& phases,
                                                             float beatDuration) {
    // The taps' circular mean, from half a beat early to half a beat late.
    const float meanAngle = MathsUtils::VectorAngle(MathsUtils::MeanResultantVector(phases, beatDuration));
    const float centre = meanAngle / 360.0f * beatDuration;
    // Late players reach LATEST_DELAY, early ones EARLIEST_DELAY before the beat; the split lies
    // halfway between the two phases, so a steady player on either side keeps its side.
    const float split = (LATEST_DELAY + beatDuration - EARLIEST_DELAY) / 2.0f;
    return centre < split - beatDuration ? centre + beatDuration : centre;
}

void CalibrationRhythmicPerformanceTracker::UpdateLatency() {
    processedBeatDiffs = initialBeatDiffs;
    if (processedBeatDiffs.empty()) {
        TouchLatency = 0.0f;
        return;
    }
    // Every tap is read within half a beat of the same centre, so a player whose taps straddle the
    // split is read on one side only, and one a little early is read as early (0 below), never as
    // almost a whole beat late.
    const float centre = GetDelaysCentre(initialBeatDiffs, BeatDuration);
    const float half = BeatDuration / 2.0f;
    for (float& phase : processedBeatDiffs) {
        if (phase - centre >= half)
            phase -= BeatDuration;
        else if (phase - centre < -half)
            phase += BeatDuration;
    }
    float sum = 0.0f;
    for (float phase : processedBeatDiffs)
        sum += phase;
    const float mean = sum / static_cast<float>(processedBeatDiffs.size());
    TouchLatency = mean > 0.0f ? mean : 0.0f;
}

} // namespace game
