/*
 * Computes one delay from the rhythm clock, sleeps through it in a routine, then hands over to a
 * TimeHelper component that calls back into this object for the later beats. The routine handle
 * and the timer handle let StopBeatNotifications end either stage.
 */
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"

#include "engine/core/GameObject.h"
#include "frame/core/TimeHelper.h"
#include "rhythm/judging/IRhythmicPerformanceTrackerListener.h"
#include "rhythm/judging/RhythmTapHelper.h"

namespace game {

void InGameRhythmicPerformanceTracker::NotifyBeatSynchronizations() {
    const float now = GetReferenceElapsedTime();
    const float closest = rhythmTapHelper.FindClosestBeat(now, BeatDuration);
    // With a beat of 0.5, a start at 1.3 waits 0.2 for 1.5, and one at 1.1 waits 0.4. A start
    // exactly on a beat waits a whole beat.
    delay = closest - now > 0.0f ? closest - now : closest + BeatDuration - now;
    StopRoutine(startRoutine);
    startRoutine = StartRoutine(StartBeatsAfterDelay());
}

engine::Routine InGameRhythmicPerformanceTracker::StartBeatsAfterDelay() {
    co_await engine::WaitForSeconds{delay};
    // The wait is over, so a later stop must not act on this routine.
    startRoutine = {};
    if (listener == nullptr)
        co_return;
    TimeHelper* timer = gameObject().AddComponent<TimeHelper>();
    timeHelper = timer;
    timer->InitTimer(this, -1.0f, BeatDuration);
    timer->StartTimer();
    listener->OnBeat();
}

void InGameRhythmicPerformanceTracker::StopBeatNotifications() {
    // A start still waiting would otherwise begin its beats after the stop, and a restart would
    // then raise two events per beat.
    StopRoutine(startRoutine);
    startRoutine = {};
    if (TimeHelper* timer = timeHelper.Get())
        timer->StopTimer();
}

void InGameRhythmicPerformanceTracker::OnIntervalElapsed(TimeHelper& /*timeHelper*/,
                                                         float /*intervalElapsed*/) {
    if (listener != nullptr)
        listener->OnBeat();
}

void InGameRhythmicPerformanceTracker::OnTimerFinished(TimeHelper& /*timeHelper*/) {}

} // namespace game
