#pragma once
// The game's interval timer: every frame it compares a clock with the next expected tick and tells
// its listener about each elapsed interval and about the end of its duration. Ticks are taken up to
// TOLERANCE_INTERVAL early or late and re-aligned on the clock at every delivery, so frame jitter
// does not add up. The clock is the frame clock (scaled game time, frozen while paused) unless one
// is given, such as the music clock.

#include "engine/core/Component.h"
#include "frame/core/ITimeHelperListener.h"

#include <functional>

namespace game {

class TimeHelper : public engine::Component {
public:
    static constexpr float TOLERANCE_INTERVAL = 0.03f;

    using Clock = std::function<float()>;

    /// Seconds since the start, pauses removed, as of the last frame.
    float TotalElapsedTime() const { return totalElapsedTime; }

    /// Duration -1 means never finish; interval in seconds between ticks.
    void InitTimer(ITimeHelperListener* listener, float duration, float interval);
    void InitTimer(ITimeHelperListener* listener, Clock getTimeElapsedCallback, float duration,
                   float interval);
    void SetInterval(float value) { interval = value; }
    void SetDuration(float value) { duration = value; }

    void StartTimer();
    void PauseTimer();
    /// Does nothing unless paused.
    void ResumeTimer();
    /// Stops and always tells the listener OnTimerFinished.
    void StopTimer();

    /// The clock now: the given one, else the frame clock at the start of the frame plus the frame's
    /// duration.
    float GetTime() const;

    bool IsTimerLaunched() const { return isTimerLaunched; }
    bool IsPaused() const { return isPaused; }
    float GetInterval() const { return interval; }
    float GetDuration() const { return duration; }

    /// The per-frame check; the engine calls it from OnUpdate.
    void Tick();

    void OnUpdate() override { Tick(); }

private:
    void CheckInterval();
    void HandleInterval(float elapsedInInterval, bool before);

    float totalElapsedTime = 0.0f;
    float interval = 0.0f;
    float duration = 0.0f;
    float timeElapsedFromPreviousInterval = 0.0f;
    bool isTimerLaunched = false;
    bool isPaused = false;
    float currentTime = 0.0f;
    float startTime = 0.0f;
    float nextIntervalTime = 0.0f;
    bool wait = false;
    float pausedTime = 0.0f;
    ITimeHelperListener* listener = nullptr;
    Clock getTimeElapsedCallback;
};

} // namespace game
