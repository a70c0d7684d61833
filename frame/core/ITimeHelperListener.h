#pragma once
// Receives a TimeHelper's ticks and its end.

namespace game {

class TimeHelper;

class ITimeHelperListener {
public:
    virtual ~ITimeHelperListener() = default;
    /// A tick; intervalElapsed is the tick's time in seconds since the start (a multiple of the interval).
    virtual void OnIntervalElapsed(TimeHelper& timeHelper, float intervalElapsed) = 0;
    virtual void OnTimerFinished(TimeHelper& timeHelper) = 0;
};

} // namespace game
