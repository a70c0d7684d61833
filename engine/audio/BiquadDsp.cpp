/*
 * Filters interleaved stereo in place with a second-order recursive filter. Process compares the
 * atomic settings with the cached ones at each block and has Update work out new coefficients when
 * either differs. The last two inputs and outputs of each channel carry over between calls, so
 * blocks join without a break. Reset clears that history but leaves the coefficients alone.
 */
#include "engine/audio/BiquadDsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

BiquadDsp::BiquadDsp(Kind kind, int sampleRate) : kind_(kind), rate_(static_cast<float>(sampleRate)) {}

void BiquadDsp::Update(float cutoffHz, float resonance) {
    // The raw values are cached, not the clamped ones, because Process compares against the raw
    // settings. Otherwise an out-of-range cutoff would be recomputed at every block.
    cachedCutoff_ = cutoffHz;
    cachedQ_ = resonance;
    // Keeps the cutoff below half the sample rate; at 48000 Hz the highest is 23520 Hz.
    const double f = std::clamp(static_cast<double>(cutoffHz), 10.0, 0.49 * rate_);
    const double qq = std::clamp(static_cast<double>(resonance), 0.1, 10.0);
    const double w0 = 2.0 * std::numbers::pi * f / rate_;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * qq);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0;
    if (kind_ == Kind::LowPass) {
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
    } else {
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
    }
    // Dividing by a0 up front spares the sample loop from scaling each output.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2.0 * cw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

void BiquadDsp::Process(float* stereo, int frames) {
    const float c = cutoff.load(std::memory_order_relaxed);
    const float r = q.load(std::memory_order_relaxed);
    // The cached values begin at -1, so the default settings trigger the first Update.
    if (c != cachedCutoff_ || r != cachedQ_)
        Update(c, r);
    // Direct form I, both channels side by side in one vector (lanes 0 and 1). The sum is ordered so
    // that only its last step waits for the previous output.
    using V = float __attribute__((vector_size(16)));
    V x1 = {x1_[0], x1_[1], 0, 0}, x2 = {x2_[0], x2_[1], 0, 0};
    V y1 = {y1_[0], y1_[1], 0, 0}, y2 = {y2_[0], y2_[1], 0, 0};
    const float b0 = b0_, b1 = b1_, b2 = b2_, a1 = a1_, a2 = a2_;
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        const V x = {frame[0], frame[1], 0, 0};
        const V t = b0 * x + b1 * x1 + b2 * x2 - a2 * y2;
        const V y = t - a1 * y1;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        frame[0] = y[0];
        frame[1] = y[1];
    }
    for (int ch = 0; ch < 2; ++ch)
        x1_[ch] = x1[ch], x2_[ch] = x2[ch], y1_[ch] = y1[ch], y2_[ch] = y2[ch];
}

void BiquadDsp::Reset() {
    for (int ch = 0; ch < 2; ++ch)
        x1_[ch] = x2_[ch] = y1_[ch] = y2_[ch] = 0.0f;
}

} // namespace engine
