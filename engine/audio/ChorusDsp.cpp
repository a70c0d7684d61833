/*
 * Mixes each input frame with three delayed copies of it whose delays swing with a slow sine.
 * Process writes the input into a circular stereo line, reads it back at fractional positions and
 * replaces the frame with the sum. Settings are read and clamped once per call, while the write
 * position and the sine's phase carry over between calls. Reset empties the line and restarts
 * both.
 */
#include "engine/audio/ChorusDsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The taps' delays are worked out every kControl frames and glide linearly in between.
constexpr int kControl = 32;
} // namespace

// The sweep can lengthen the longest delay by half, so the line holds 150 ms, about 7200 frames at
// 48000 Hz, plus a small margin for the interpolation.
ChorusDsp::ChorusDsp(int sampleRate)
    : rate_(sampleRate),
      capacity_(static_cast<int>(std::ceil(kMaxDelayMs * 1.5f * 0.001f * static_cast<float>(sampleRate))) +
                4) {
    line_.assign(static_cast<size_t>(capacity_) * 2, 0.0f);
}

void ChorusDsp::Process(float* stereo, int frames) {
    const float dry = std::clamp(dryMix.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float wet[3] = {std::clamp(wetMix1.load(std::memory_order_relaxed), 0.0f, 1.0f),
                          std::clamp(wetMix2.load(std::memory_order_relaxed), 0.0f, 1.0f),
                          std::clamp(wetMix3.load(std::memory_order_relaxed), 0.0f, 1.0f)};
    const double delay =
        std::clamp(delayMs.load(std::memory_order_relaxed), 0.1f, kMaxDelayMs) * 0.001 * rate_;
    // At full depth the delay swings between 0.5 and 1.5 times its setting, so it never reaches
    // zero.
    const double sweep = 0.5 * std::clamp(depth.load(std::memory_order_relaxed), 0.0f, 1.0f);
    // Turns per frame: 0.8 Hz at 48000 Hz is 1/60000 of a turn.
    const double lfoStep = std::clamp(rateHz.load(std::memory_order_relaxed), 0.0f, 20.0f) / rate_;
    const double twoPi = 2.0 * std::numbers::pi;
    auto tapDelay = [&](double phase, int tap, int ch) {
        const double p = phase + tap / 3.0 + ch * 0.25;
        return delay * (1.0 + sweep * std::sin(twoPi * p));
    };

    float* line = line_.data();
    int done = 0;
    while (done < frames) {
        const int n = std::min(kControl, frames - done);
        const double phaseEnd = phase_ + lfoStep * n;
        double from[2][3];
        double step[2][3];
        for (int ch = 0; ch < 2; ++ch)
            for (int t = 0; t < 3; ++t) {
                from[ch][t] = tapDelay(phase_, t, ch);
                // Divided by the run's own length, so a shorter last run still ends at the delay
                // where the next one begins.
                step[ch][t] = (tapDelay(phaseEnd, t, ch) - from[ch][t]) / n;
            }
        for (int i = 0; i < n; ++i) {
            float* frame = stereo + 2 * (done + i);
            // The input is stored before the output overwrites the frame, so the taps hear only
            // the dry signal and nothing feeds back.
            line[2 * write_] = frame[0];
            line[2 * write_ + 1] = frame[1];
            for (int ch = 0; ch < 2; ++ch) {
                float out = dry * frame[ch];
                for (int t = 0; t < 3; ++t) {
                    const double d = from[ch][t] + step[ch][t] * i;
                    double pos = write_ - d;
                    // One wrap is enough because the delay is shorter than the line. In a line of
                    // 8000 frames, write position 10 and delay 1920 give -1910, which becomes
                    // 6090.
                    if (pos < 0.0)
                        pos += capacity_;
                    const int i0 = static_cast<int>(pos);
                    const int i1 = i0 + 1 == capacity_ ? 0 : i0 + 1;
                    const float frac = static_cast<float>(pos - i0);
                    const float a = line[2 * i0 + ch];
                    const float b = line[2 * i1 + ch];
                    out += wet[t] * (a + (b - a) * frac);
                }
                frame[ch] = out;
            }
            if (++write_ == capacity_)
                write_ = 0;
        }
        // Dropping whole turns leaves the sine unchanged and keeps the phase from growing and
        // losing precision.
        phase_ = phaseEnd - std::floor(phaseEnd);
        done += n;
    }
}

void ChorusDsp::Reset() {
    std::fill(line_.begin(), line_.end(), 0.0f);
    write_ = 0;
    phase_ = 0.0;
}

} // namespace engine
