#pragma once
// A rhythm clock: a time source with a beat duration that tells the time since its origin and the
// delay to the next beat. Single-precision seconds throughout.

namespace game {

class AbstractRhythmHandler {
public:
    virtual ~AbstractRhythmHandler() = default;

    /// Seconds of one beat.
    float BeatDuration = 0.0f;

    virtual float GetRhythmElapsedTime() = 0;
    /// What the clock read at a past `instant` (Engine::InstantNow's time line), for a tap stamped
    /// at the moment of its touch; the kinds that keep no history answer the clock now.
    virtual float GetRhythmElapsedTimeAt(double /*instant*/) { return GetRhythmElapsedTime(); }
    virtual float GetNextBeatDelay() = 0;
    /// The audio clock's time (DSP seconds) of the beat that lies `delay` seconds ahead, as this
    /// clock's delays count: where a click of that beat starts, on its exact sample. Below 0 when the
    /// kind cannot tell (the click then plays at once).
    virtual double GetBeatDspTime(float /*delay*/) { return -1.0; }
    /// Advances to the next beat (where the kind does) and gives the delay to it.
    virtual float GenerateNextBeatDelay() = 0;
    virtual void Start(int /*bpm*/, float /*initialDelay*/) {}
    virtual void ResetTime() {}
};

} // namespace game
