#pragma once
// The rhythm clock of the levels and the calibration: the music clock of a player. It has no state
// of its own, so it follows the player's pause and resume.

#include "engine/core/Handle.h"
#include "rhythm/clock/AbstractRhythmHandler.h"

namespace game {

class AudioManager;

class MusicRhythmHandler : public AbstractRhythmHandler {
public:
    MusicRhythmHandler(AudioManager* audioManager, float beatDuration);

    /// The player's music clock (-1 before the music has a clip).
    float GetRhythmElapsedTime() override;
    /// The player's music clock at a past instant.
    float GetRhythmElapsedTimeAt(double instant) override;
    /// Within the first 0.1 s after a beat, the time to the next beat; later in the beat, one whole
    /// beat (the intern's tambourine chain relies on it).
    float GetNextBeatDelay() override;
    /// The music's own beat grid, on the player's DSP start.
    double GetBeatDspTime(float delay) override;
    /// The same as GetNextBeatDelay: nothing advances.
    float GenerateNextBeatDelay() override;

private:
    engine::Handle<AudioManager> audioManager;
};

} // namespace game
