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

void CalibrationRhythmicPerformanceTracker::UpdateLatency() {
    processedBeatDiffs = initialBeatDiffs;
    if (processedBeatDiffs.empty()) {
        TouchLatency = 0.0f;
        return;
    }
    // Each tap is measured from its own nearest beat: a steady player a little early then reads as
    // early (0 below), never as almost a whole beat late.
    const float half = BeatDuration / 2.0f;
    for (float& phase : processedBeatDiffs)
        if (phase > half)
            phase -= BeatDuration;
    float sum = 0.0f;
    for (float phase : processedBeatDiffs)
        sum += phase;
    const float mean = sum / static_cast<float>(processedBeatDiffs.size());
    TouchLatency = mean > 0.0f ? mean : 0.0f;
}

} // namespace game
