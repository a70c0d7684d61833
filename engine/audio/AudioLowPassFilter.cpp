/*
 * Puts a low-pass BiquadDsp on its object's sound; cutoff and Q live only in that DSP's atomics,
 * so getters return the clamped value, not the one passed in.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include "engine/audio/BiquadDsp.h"

#include <algorithm>

namespace engine {

AudioLowPassFilter::AudioLowPassFilter()
    : AudioFilter(std::make_unique<BiquadDsp>(BiquadDsp::Kind::LowPass, OutputRate())) {}

BiquadDsp& AudioLowPassFilter::biquad() const {
    return static_cast<BiquadDsp&>(*Dsp());
}

float AudioLowPassFilter::cutoffFrequency() const {
    return biquad().cutoff.load(std::memory_order_relaxed);
}

// Out-of-range values are pulled to the nearest limit: 5 is stored as 10, 30000 as 22000.
void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    biquad().cutoff.store(std::clamp(hz, 10.0f, 22000.0f), std::memory_order_relaxed);
}

float AudioLowPassFilter::lowpassResonanceQ() const {
    return biquad().q.load(std::memory_order_relaxed);
}

void AudioLowPassFilter::SetLowpassResonanceQ(float q) {
    biquad().q.store(std::clamp(q, 0.1f, 10.0f), std::memory_order_relaxed);
}

} // namespace engine
