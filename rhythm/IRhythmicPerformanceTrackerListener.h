#pragma once
// Hears the performance tracker's beat events.

namespace game {

class IRhythmicPerformanceTrackerListener {
public:
    virtual ~IRhythmicPerformanceTrackerListener() = default;
    /// Part of the contract; no tracker raises it.
    virtual void OnValidOffBeatTap() = 0;
    /// One beat event.
    virtual void OnBeat() = 0;
};

} // namespace game
