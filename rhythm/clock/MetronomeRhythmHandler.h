#pragma once
// The rhythm clock of the training and the narrative tutorials: the frame clock (game time at the
// start of the frame, standing still while the time scale is 0), inert until Start.

#include "rhythm/clock/AbstractRhythmHandler.h"

#include <functional>

namespace game {

class MetronomeRhythmHandler : public AbstractRhythmHandler {
public:
    /// `clock` reads the frame clock; the engine's game time by default.
    explicit MetronomeRhythmHandler(std::function<float()> clock = {});

    /// Beat = 60 / bpm; the first beat, which is also rhythm time 0, comes `initialDelay` seconds from now.
    void Start(int bpm, float initialDelay) override;
    /// Negative until the initial delay has passed.
    float GetRhythmElapsedTime() override;
    /// The frame clock at a past instant, less the origin then in force: an instant before the
    /// latest Start or ResetTime reads as that restart did.
    float GetRhythmElapsedTimeAt(double instant) override;
    /// Turns negative once that beat has passed: nothing advances it by itself.
    float GetNextBeatDelay() override;
    float GenerateNextBeatDelay() override;
    /// The instant the frame clock reaches that beat, on the audio clock; the beats are counted
    /// from the start in double, so that the clicks keep the grid over a long run.
    double GetBeatDspTime(float delay) override;
    void Pause();
    /// Moves the clock and the next beat by the time paused.
    void Resume();
    /// The rhythm clock restarts at 0; the next beat stays where it was.
    void ResetTime() override;

    float InitialTime() const { return initialTime; }
    float NextBeatTime() const { return nextBeatTime; }

private:
    float Now() const;
    /// The frame clock at a past instant (the injected clock has no past: it answers now).
    float NowAt(double instant) const;
    void Mark(bool restart);

    std::function<float()> clock;
    float initialTime = 0.0f;
    float nextBeatTime = 0.0f;
    float pauseTime = 0.0f;
    bool isPaused = false;
    // Frame-clock time of beat 0, in double, moved by the pauses as initialTime is.
    double originExact = 0.0;

    // The origins of the last few changes, so that a past instant reads what the clock showed then.
    struct OriginMark {
        double instant = 0.0;
        float initialTime = 0.0f;
        float value = 0.0f; // the clock's reading when the mark was made
        bool restart = false;
    };
    static constexpr size_t ORIGIN_MARKS = 8;
    OriginMark marks[ORIGIN_MARKS];
    size_t markCount = 0;
};

} // namespace game
