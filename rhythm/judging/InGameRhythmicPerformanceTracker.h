#pragma once
// The performance tracker of the levels and the calibration, which also raises the beat events:
// it waits for the rhythm clock's nearest beat ahead, then a timer on the frame clock raises one
// event per beat. The beats are aligned on the rhythm clock once, at the start, and not afterwards.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "frame/core/ITimeHelperListener.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"

namespace game {

class TimeHelper;

class InGameRhythmicPerformanceTracker : public BaseRhythmicPerformanceTracker, public ITimeHelperListener {
public:
    static constexpr const char* TAG = "InGameRhythmicPerformanceTracker";

    /// Waits for the closest beat when it lies ahead, else for the beat after it; then, with a
    /// listener, raises a beat event at once and one per beat after it. Each start adds a timer.
    void NotifyBeatSynchronizations();
    /// Stops the beat timer, and a start still waiting for its first beat.
    void StopBeatNotifications();

    void OnIntervalElapsed(TimeHelper& timeHelper, float intervalElapsed) override;
    void OnTimerFinished(TimeHelper& timeHelper) override;

    /// The wait before the first beat event of the last start, in seconds.
    float Delay() const { return delay; }
    /// The beat timer of the last start, or null.
    TimeHelper* BeatTimer() const { return timeHelper.Get(); }

private:
    engine::Routine StartBeatsAfterDelay();

    engine::Handle<TimeHelper> timeHelper;
    float delay = 0.0f;
    engine::RoutineHandle startRoutine;
};

} // namespace game
