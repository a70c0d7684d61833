#pragma once
// Hears the performance tracker's beat events.

namespace game {

class IRhythmicPerformanceTrackerListener {
public:
    virtual ~IRhythmicPerformanceTrackerListener() = default;
    /// Declared for the listeners; no tracker raises it.
    virtual void OnValidOffBeatTap() = 0;
    /// One beat event.
    virtual void OnBeat() = 0;
};

} // namespace game
