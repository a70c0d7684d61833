/*
 * Converts tempos into beat and part durations and counts a track's beats.
 */
#include "rhythm/clock/RhythmUtils.h"

namespace game {

float RhythmUtils::GetBeatDuration(float beatsPerMinute) {
    return 60.0f / beatsPerMinute;
}

float RhythmUtils::GetTrackPartDuration(int numberOfBeats, int numberOfBeatsPerMinute) {
    return (60.0f / static_cast<float>(numberOfBeatsPerMinute)) * static_cast<float>(numberOfBeats);
}

// At 100 bpm, 50 s gives 5000 / 60 = 83 beats.
int RhythmUtils::GetTotalNumberOfBeats(int BeatsPerMinute, int trackLength) {
    return BeatsPerMinute * trackLength / 60;
}

} // namespace game
