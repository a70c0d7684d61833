#pragma once
// Finds clicks in rendered audio: an audio output tap records each output frame's peak, and the
// onsets are the frames where the sound turns loud after a tenth of a second of near silence.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace game::testing {

/// An output tap (AudioEngine::SetOutputTap) appending the louder channel of each frame to `peaks`.
inline std::function<void(const float*, int)> PeakRecorder(std::vector<float>& peaks) {
    return [&peaks](const float* interleaved, int frames) {
        for (int i = 0; i < frames; ++i)
            peaks.push_back(std::fmax(std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1])));
    };
}

/// The frames (counted from `origin`, the first recorded frame's) where a click starts: above 0.01
/// after `quietFrames` frames (0.1 s at 48 kHz) below it.
inline std::vector<int64_t> ClickOnsets(const std::vector<float>& peaks, int64_t origin = 0,
                                        int64_t quietFrames = 4800) {
    std::vector<int64_t> onsets;
    int64_t lastLoud = -quietFrames;
    for (int64_t i = 0; i < static_cast<int64_t>(peaks.size()); ++i) {
        if (peaks[static_cast<size_t>(i)] < 0.01f)
            continue;
        if (i - lastLoud >= quietFrames)
            onsets.push_back(origin + i);
        lastLoud = i;
    }
    return onsets;
}

} // namespace game::testing
