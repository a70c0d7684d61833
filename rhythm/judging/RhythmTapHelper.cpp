/*
 * Places times on a grid of beats counted from zero, keeping no state between calls.
 * FindClosestBeat is the base from which the next beat, the gap and both tap judgements are
 * derived. The judgements subtract the latency themselves and so take raw taps, while the find and
 * gap methods use the time as given.
 */
#include "rhythm/judging/RhythmTapHelper.h"

#include "engine/core/Engine.h"
#include "frame/core/MathsUtils.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace game {

RhythmTapHelper& RhythmTapHelper::Instance() {
    return engine::Engine::Current().Local<RhythmTapHelper>();
}

RhythmTapHelper::RhythmTapHelper() : logManager(LogManager::Instance()) {}

float RhythmTapHelper::FindClosestBeat(float time, float beatDuration) const {
    // With a beat of 0.5, 1.3 leaves 0.3, more than half a beat, and gives 1.5; 1.1 leaves 0.1 and
    // gives 1.0.
    const float r = MathsUtils::PositiveModulo(time, beatDuration);
    if (r > beatDuration / 2.0f)
        return time - r + beatDuration;
    return time - r;
}

float RhythmTapHelper::FindNextBeat(float time, float beatDuration) const {
    const float closest = FindClosestBeat(time, beatDuration);
    return closest < time ? closest + beatDuration : closest;
}

float RhythmTapHelper::GetBeatTapGap(float time, float beatDuration) const {
    return std::fabs(FindClosestBeat(time, beatDuration) - time);
}

bool RhythmTapHelper::IsGoodBeatTap(float time, float beatDuration, float latency) const {
    return GetBeatTapGap(GetTapWithLatencyFix(time, latency), beatDuration) <
           beatDuration * BEAT_TOLERANCE_FACTOR;
}

bool RhythmTapHelper::IsGoodOffBeatTap(float lastBeatTapTime, float offBeatAttemptTapTime, float beatDuration,
                                       float touchLatency) const {
    const float beat = FindClosestBeat(lastBeatTapTime - touchLatency, beatDuration);
    // Distance from the midpoint between beats, on either side of the beat: for beat 1.0 and a
    // duration of 0.5, an attempt at 1.3 gives 0.05, within the 0.125 tolerance.
    const float d = std::fabs(std::fabs((offBeatAttemptTapTime - touchLatency) - beat) - beatDuration / 2.0f);
    const float tolerance = beatDuration * BEAT_TOLERANCE_FACTOR;
    // The edge is accepted here but refused by IsGoodBeatTap, so a tap exactly a quarter beat away
    // counts as off-beat.
    const bool accepted = d - tolerance <= std::numeric_limits<float>::denorm_min();
    if (accepted)
        logManager.LogInfo(TAG, fmt::format("Off beat tap accepted : {} < {}", d, tolerance));
    else
        logManager.LogInfo(TAG, fmt::format("Off beat tap refused : {} > {}", d, tolerance));
    return accepted;
}

std::vector<float> RhythmTapHelper::GetTapsWithLatencyFix(const std::vector<float>* taps,
                                                          float latency) const {
    std::vector<float> fixed;
    if (taps == nullptr)
        return fixed;
    fixed.reserve(taps->size());
    for (float tap : *taps)
        fixed.push_back(GetTapWithLatencyFix(tap, latency));
    return fixed;
}

} // namespace game
