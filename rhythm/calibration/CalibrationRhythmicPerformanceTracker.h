#pragma once
// The calibration's tracker: besides recording each tap it keeps the tap's phase within the beat and
// estimates the touch latency as the mean phase. Phases just before a beat count as early (negative)
// when others sit just after one, so a player tapping around the beat is not read as almost a beat
// late.

#include "frame/core/TimeHelper.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"

#include <vector>

namespace game {

class CalibrationRhythmicPerformanceTracker : public InGameRhythmicPerformanceTracker {
public:
    static constexpr const char* TAG = "CalibrationRhythmicPerformanceTracker";
    /// Phases below this many seconds after the beat mark a player tapping around the beat.
    static constexpr float EARLY_PHASE_LIMIT = 0.1f;
    /// Phases above this share of the beat are then taken as taps before the next beat.
    static constexpr float LATE_PHASE_SHARE = 0.9f;

    /// Each tap's phase within the beat, seconds after the beat.
    std::vector<float> initialBeatDiffs;
    /// The same, unwrapped around the beat.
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
