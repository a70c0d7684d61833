/*
 * Keeps the echo's settings as atomics inside an EchoDsp, created at the output rate and handed to
 * the base class. Setters clamp before storing and getters return what was stored, so SetDelay(5)
 * reads back as 10. Relaxed order gives no ordering between settings: a reader may see a new delay
 * with an old mix.
 */
#include "engine/audio/AudioEchoFilter.h"

#include "engine/audio/EchoDsp.h"

#include <algorithm>

namespace engine {

AudioEchoFilter::AudioEchoFilter() : AudioFilter(std::make_unique<EchoDsp>(OutputRate())) {}

EchoDsp& AudioEchoFilter::dsp() const {
    // The constructor gives the base an EchoDsp, which this unchecked downcast relies on.
    return static_cast<EchoDsp&>(*Dsp());
}

float AudioEchoFilter::delay() const {
    return dsp().delayMs.load(std::memory_order_relaxed);
}

void AudioEchoFilter::SetDelay(float value) {
    dsp().delayMs.store(std::clamp(value, 10.0f, 5000.0f), std::memory_order_relaxed);
}

float AudioEchoFilter::decayRatio() const {
    return dsp().decayRatio.load(std::memory_order_relaxed);
}

void AudioEchoFilter::SetDecayRatio(float value) {
    dsp().decayRatio.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioEchoFilter::wetMix() const {
    return dsp().wetMix.load(std::memory_order_relaxed);
}

void AudioEchoFilter::SetWetMix(float value) {
    dsp().wetMix.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioEchoFilter::dryMix() const {
    return dsp().dryMix.load(std::memory_order_relaxed);
}

void AudioEchoFilter::SetDryMix(float value) {
    dsp().dryMix.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

} // namespace engine
