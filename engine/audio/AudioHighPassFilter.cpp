/*
 * Puts a high-pass BiquadDsp on its object's sound and passes cutoff and Q to it through atomics,
 * so setters never wait for the audio thread.
 */
#include "engine/audio/AudioHighPassFilter.h"

#include "engine/audio/BiquadDsp.h"

#include <algorithm>

namespace engine {

AudioHighPassFilter::AudioHighPassFilter()
    : AudioFilter(std::make_unique<BiquadDsp>(BiquadDsp::Kind::HighPass, OutputRate())) {}

// The cast holds because the constructor always builds a BiquadDsp. Use it only before OnDestroy,
// which gives the DSP away.
BiquadDsp& AudioHighPassFilter::biquad() const {
    return static_cast<BiquadDsp&>(*Dsp());
}

float AudioHighPassFilter::cutoffFrequency() const {
    return biquad().cutoff.load(std::memory_order_relaxed);
}

void AudioHighPassFilter::SetCutoffFrequency(float hz) {
    biquad().cutoff.store(std::clamp(hz, 10.0f, 22000.0f), std::memory_order_relaxed);
}

float AudioHighPassFilter::highpassResonanceQ() const {
    return biquad().q.load(std::memory_order_relaxed);
}

void AudioHighPassFilter::SetHighpassResonanceQ(float q) {
    biquad().q.store(std::clamp(q, 0.1f, 10.0f), std::memory_order_relaxed);
}

} // namespace engine
