/*
 * Gives the chorus settings getters and setters over atomics that live in the ChorusDsp. No second
 * copy is kept here, so a getter returns the clamped value, not the one passed in. Each setting is
 * stored on its own, with nothing to apply afterwards.
 */
#include "engine/audio/AudioChorusFilter.h"

#include "engine/audio/ChorusDsp.h"

#include <algorithm>

namespace engine {

AudioChorusFilter::AudioChorusFilter() : AudioFilter(std::make_unique<ChorusDsp>(OutputRate())) {}

// The cast holds because the constructor hands the base class a ChorusDsp.
ChorusDsp& AudioChorusFilter::dsp() const {
    return static_cast<ChorusDsp&>(*Dsp());
}

float AudioChorusFilter::dryMix() const {
    return dsp().dryMix.load(std::memory_order_relaxed);
}

void AudioChorusFilter::SetDryMix(float value) {
    // Relaxed order makes each store whole but does not tie settings together: another thread may
    // see a later change before an earlier one.
    dsp().dryMix.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioChorusFilter::wetMix1() const {
    return dsp().wetMix1.load(std::memory_order_relaxed);
}

void AudioChorusFilter::SetWetMix1(float value) {
    dsp().wetMix1.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioChorusFilter::wetMix2() const {
    return dsp().wetMix2.load(std::memory_order_relaxed);
}

void AudioChorusFilter::SetWetMix2(float value) {
    dsp().wetMix2.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioChorusFilter::wetMix3() const {
    return dsp().wetMix3.load(std::memory_order_relaxed);
}

void AudioChorusFilter::SetWetMix3(float value) {
    dsp().wetMix3.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioChorusFilter::delay() const {
    return dsp().delayMs.load(std::memory_order_relaxed);
}

void AudioChorusFilter::SetDelay(float value) {
    // The lower bound is above zero: SetDelay(0.0f) stores 0.1f, and SetDelay(250.0f) stores
    // 100.0f.
    dsp().delayMs.store(std::clamp(value, 0.1f, 100.0f), std::memory_order_relaxed);
}

float AudioChorusFilter::rate() const {
    return dsp().rateHz.load(std::memory_order_relaxed);
}

void AudioChorusFilter::SetRate(float value) {
    // Zero is kept as a valid rate, while 25 is stored as 20.
    dsp().rateHz.store(std::clamp(value, 0.0f, 20.0f), std::memory_order_relaxed);
}

float AudioChorusFilter::depth() const {
    return dsp().depth.load(std::memory_order_relaxed);
}

void AudioChorusFilter::SetDepth(float value) {
    dsp().depth.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

} // namespace engine
