#pragma once
// The calibration's tracker: besides recording each tap it keeps the tap's phase within the beat and
// estimates the touch latency as the mean signed distance of the taps to their nearest beat. A phase
// past half a beat is a tap before the next beat (negative), so a player a little early is not read
// as almost a whole beat late.

#include "frame/core/TimeHelper.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"

#include <vector>

namespace game {

class CalibrationRhythmicPerformanceTracker : public InGameRhythmicPerformanceTracker {
public:
    static constexpr const char* TAG = "CalibrationRhythmicPerformanceTracker";

    /// Each tap's phase within the beat, seconds after the beat.
    std::vector<float> initialBeatDiffs;
    /// The same as signed distances to the nearest beat: a phase past half a beat less one beat.
    std::vector<float> processedBeatDiffs;

    /// The base behaviour, then both lists emptied.
    void Configure(float beatDuration, float latency, bool isEmpAvailable,
                   AbstractRhythmHandler* rhythmHandler,
                   IRhythmicPerformanceTrackerListener* listener) override;
    using BaseRhythmicPerformanceTracker::Configure;
    /// Records the tap, keeps its phase and updates TouchLatency.
    void HandleTapWithNoDelay(float tapTime) override;
    /// Keeps the `keepCount` phases before the newest one (the newest is dropped) when more are
    /// held, then updates TouchLatency.
    void ClearPreviousTaps(int keepCount);

private:
    void UpdateLatency();
};

} // namespace game
