#pragma once
// Judges taps against the beat: closest and next beat, a good beat tap (within a quarter beat of its
// beat), a good off-beat tap (the EMP trigger) and the latency correction of tap times. Times are
// seconds on a rhythm clock, in single precision; a time exactly half a beat after a beat belongs to
// the earlier beat.

#include "frame/core/LogManager.h"

#include <vector>

namespace game {

class RhythmTapHelper {
public:
    static constexpr const char* TAG = "RhythmTapHelper";
    static constexpr float BEAT_TOLERANCE_FACTOR = 0.25f;

    static RhythmTapHelper& Instance();
    RhythmTapHelper();

    float FindClosestBeat(float time, float beatDuration) const;
    /// A time on a beat, or just before its closest beat, gives that beat.
    float FindNextBeat(float time, float beatDuration) const;
    /// How far the time lies from its closest beat.
    float GetBeatTapGap(float time, float beatDuration) const;
    /// The tap, latency removed, lies strictly within a quarter beat of its closest beat.
    bool IsGoodBeatTap(float time, float beatDuration, float latency) const;
    /// The attempt lies between a quarter and three quarters of a beat from the beat of the last beat tap.
    bool IsGoodOffBeatTap(float lastBeatTapTime, float offBeatAttemptTapTime, float beatDuration,
                          float touchLatency) const;
    /// Each tap minus the latency, in order; no list gives an empty one.
    std::vector<float> GetTapsWithLatencyFix(const std::vector<float>* taps, float latency) const;
    float GetTapWithLatencyFix(float tapTime, float latency) const { return tapTime - latency; }

private:
    LogManager& logManager;
};

} // namespace game
