/*
 * Echoes stereo frames in place through one interleaved ring that both channels share. Process
 * reads the settings once per call, so a change takes hold at the next call, and write_ carries
 * the position between calls.
 */
#include "engine/audio/EchoDsp.h"

#include <algorithm>
#include <cmath>

namespace engine {

EchoDsp::EchoDsp(int sampleRate)
    : rate_(sampleRate), capacity_(static_cast<int>(std::ceil(kMaxDelayMs * 0.001 * sampleRate)) + 1) {
    line_.assign(static_cast<size_t>(capacity_) * 2, 0.0f);
}

void EchoDsp::Process(float* stereo, int frames) {
    const float ms = std::clamp(delayMs.load(std::memory_order_relaxed), 1.0f, kMaxDelayMs);
    // Stopping one short of capacity_ keeps the read slot off the write slot and makes one wrap
    // enough: at 48 kHz, at most 240000 frames in a ring of 240001.
    const int delay =
        std::clamp(static_cast<int>(std::lround(ms * 0.001f * static_cast<float>(rate_))), 1, capacity_ - 1);
    const float decay = std::clamp(decayRatio.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float wet = std::clamp(wetMix.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float dry = std::clamp(dryMix.load(std::memory_order_relaxed), 0.0f, 1.0f);
    float* line = line_.data();
    int w = write_;
    for (int i = 0; i < frames; ++i) {
        int r = w - delay;
        if (r < 0)
            r += capacity_;
        for (int ch = 0; ch < 2; ++ch) {
            const float x = stereo[2 * i + ch];
            const float e = line[2 * r + ch];
            line[2 * w + ch] = x + decay * e;
            stereo[2 * i + ch] = dry * x + wet * e;
        }
        if (++w == capacity_)
            w = 0;
    }
    write_ = w;
}

void EchoDsp::Reset() {
    std::fill(line_.begin(), line_.end(), 0.0f);
    write_ = 0;
}

} // namespace engine
