/*
 * Turns a polled clock into interval and end notifications. InitTimer sets the clock and the
 * lengths, StartTimer fixes the start and the first expected tick from them, and Tick then either
 * looks for a due interval or stops the timer once the duration has passed. A pause moves the
 * start and the expected tick together, so the elapsed time leaves it out.
 */
#include "frame/core/TimeHelper.h"

#include "engine/core/Time.h"

#include <cmath>

namespace game {

void TimeHelper::InitTimer(ITimeHelperListener* newListener, float newDuration, float newInterval) {
    // An empty clock makes GetTime fall back to the frame clock.
    InitTimer(newListener, Clock{}, newDuration, newInterval);
}

void TimeHelper::InitTimer(ITimeHelperListener* newListener, Clock clock, float newDuration,
                           float newInterval) {
    listener = newListener;
    getTimeElapsedCallback = std::move(clock);
    duration = newDuration;
    interval = newInterval;
    pausedTime = 0.0f;
    timeElapsedFromPreviousInterval = 0.0f;
    totalElapsedTime = 0.0f;
}

float TimeHelper::GetTime() const {
    if (getTimeElapsedCallback)
        return getTimeElapsedCallback();
    return engine::Time::time() + engine::Time::deltaTime();
}

void TimeHelper::StartTimer() {
    isTimerLaunched = true;
    startTime = GetTime();
    nextIntervalTime = startTime + interval;
}

void TimeHelper::PauseTimer() {
    if (isPaused)
        return;
    isPaused = true;
    pausedTime = GetTime();
}

void TimeHelper::ResumeTimer() {
    // A resume without a pause would shift the timer by the whole clock reading.
    if (!isPaused)
        return;
    isPaused = false;
    // pausedTime changes from the moment of the pause to its length: started at 10, paused at 10.2
    // and resumed at 13.2, the start moves by 3 to 13 and 0.2 s remain elapsed.
    pausedTime = GetTime() - pausedTime;
    startTime += pausedTime;
    nextIntervalTime += pausedTime;
}

void TimeHelper::StopTimer() {
    isTimerLaunched = false;
    timeElapsedFromPreviousInterval = 0.0f;
    // Cleared before the listener is told, so a restart needs its duration set again.
    duration = 0.0f;
    if (listener != nullptr)
        listener->OnTimerFinished(*this);
}

void TimeHelper::Tick() {
    if (!isTimerLaunched || isPaused || wait)
        return;
    // Keeps a listener that calls Tick from its callback from entering the check again.
    wait = true;
    currentTime = GetTime();
    totalElapsedTime = currentTime - startTime;
    if (duration == -1.0f ||
        (totalElapsedTime >= 0.0f && totalElapsedTime <= duration + TOLERANCE_INTERVAL)) {
        CheckInterval();
    } else if (duration > -1.0f && totalElapsedTime + TOLERANCE_INTERVAL > duration) {
        StopTimer();
    }
    wait = false;
}

void TimeHelper::CheckInterval() {
    // Without an interval there is no tick to wait for (the modulo would be undefined).
    if (!(interval > 0.0f))
        return;
    // After an early delivery the next tick lies a full interval further on, so this test stops
    // the same beat from being delivered twice.
    if (currentTime < nextIntervalTime - 0.1f * interval)
        return;
    float r = std::fmod(totalElapsedTime, interval);
    timeElapsedFromPreviousInterval = r;
    // With interval 0.5 and start 10, a frame at 10.48 has r = 0.48, 0.02 short of the beat, and
    // counts as the beat at 10.5.
    if (r > interval || interval - r < TOLERANCE_INTERVAL) {
        HandleInterval(r, true);
    } else if (r < TOLERANCE_INTERVAL || currentTime > nextIntervalTime) {
        HandleInterval(r, false);
    }
}

// Finds the beat a: the last multiple of the interval since the start, or the one after it when
// `before` is set. If a frame at 11.7 follows an expected tick at 10.5 (start 10, interval 0.5), a
// is 11.5 and the listener gets one call with 1.5, not one for each beat missed.
void TimeHelper::HandleInterval(float elapsedInInterval, bool before) {
    float a = currentTime - elapsedInInterval;
    if (before)
        a += interval;
    nextIntervalTime = a + interval;
    if (listener != nullptr)
        listener->OnIntervalElapsed(*this, a - startTime);
}

} // namespace game
