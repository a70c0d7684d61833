#pragma once
// The calibration's tracker: besides recording each tap it keeps the tap's phase within the beat and
// estimates the touch latency as the mean delay of the taps after their beat. The taps' circular mean
// phase tells a late player from an early one: past the beat less about 0.11 s (at 90 bpm) the player
// is early. Each tap's delay is then its phase taken within half a beat of that centre, so a player a
// little early is not read as almost a whole beat late, and one a half second late (wireless
// headphones) is not read as early.

#include "frame/core/TimeHelper.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"

#include <vector>

namespace game {

class CalibrationRhythmicPerformanceTracker : public InGameRhythmicPerformanceTracker {
public:
    static constexpr const char* TAG = "CalibrationRhythmicPerformanceTracker";

    /// Each tap's phase within the beat, seconds after the beat.
    std::vector<float> initialBeatDiffs;
    /// The same as delays, seconds, negative for early: each phase within half a beat of the taps'
    /// centre (GetDelaysCentre), one beat less or more where it lies beyond.
    std::vector<float> processedBeatDiffs;

    /// The latest a steady player taps after the beat and is still read as late, seconds.
    static constexpr float LATEST_DELAY = 0.55f;
    /// The earliest a steady player taps before the beat and is still read as early, seconds.
    static constexpr float EARLIEST_DELAY = 0.1f;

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

    /// The centre of the delays of taps at `phases` (seconds after the beat): their circular mean,
    /// as a delay from the split below 0 (early) to the split, which lies halfway between
    /// LATEST_DELAY after the beat and EARLIEST_DELAY before the next one (0.558 s at 90 bpm).
    static float GetDelaysCentre(const std::vector<float>& phases, float beatDuration);

private:
    void UpdateLatency();
};

} // namespace game
