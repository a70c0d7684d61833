#pragma once
// Beat maths of the tempo, in single precision.

namespace game {

class RhythmUtils {
public:
    /// 60 / beatsPerMinute.
    static float GetBeatDuration(float beatsPerMinute);
    /// (60 / numberOfBeatsPerMinute) * numberOfBeats, the division in float first: a level's step.
    static float GetTrackPartDuration(int numberOfBeats, int numberOfBeatsPerMinute);
    /// The whole beats of a track of `trackLength` seconds, in integer arithmetic (truncated).
    static int GetTotalNumberOfBeats(int BeatsPerMinute, int trackLength);
};

} // namespace game
