/*
 * Exposes the parameters of a ReverbDsp as component properties. The component keeps no copy: each
 * setter clamps its value and stores it in an atomic of the DSP, and each getter reads that atomic
 * back, so it returns the limited value. The stores are relaxed and independent, so several
 * changes made together may reach the audio thread in different blocks.
 */
#include "engine/audio/AudioReverbFilter.h"

#include "engine/audio/ReverbDsp.h"

#include <algorithm>

namespace engine {

// OutputRate asks AudioEngine::Instance, so a mixer exists from here on, and the DSP is built for
// that mixer's rate.
AudioReverbFilter::AudioReverbFilter() : AudioFilter(std::make_unique<ReverbDsp>(OutputRate())) {}

// The cast relies on the constructor having built a ReverbDsp. After OnDestroy the component no
// longer holds one, so no accessor may be called then.
ReverbDsp& AudioReverbFilter::dsp() const {
    return static_cast<ReverbDsp&>(*Dsp());
}

float AudioReverbFilter::dryLevel() const {
    return dsp().dryLevel.load(std::memory_order_relaxed);
}

// A millibel is a hundredth of a decibel: -10000 is -100 dB, and 0 leaves the level unchanged.
void AudioReverbFilter::SetDryLevel(float value) {
    dsp().dryLevel.store(std::clamp(value, -10000.0f, 0.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::room() const {
    return dsp().room.load(std::memory_order_relaxed);
}

void AudioReverbFilter::SetRoom(float value) {
    dsp().room.store(std::clamp(value, -10000.0f, 0.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::roomHF() const {
    return dsp().roomHF.load(std::memory_order_relaxed);
}

void AudioReverbFilter::SetRoomHF(float value) {
    dsp().roomHF.store(std::clamp(value, -10000.0f, 0.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::roomLF() const {
    return dsp().roomLF.load(std::memory_order_relaxed);
}

void AudioReverbFilter::SetRoomLF(float value) {
    dsp().roomLF.store(std::clamp(value, -10000.0f, 0.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::decayTime() const {
    return dsp().decayTime.load(std::memory_order_relaxed);
}

// The lower limit keeps the decay above zero; 0 is stored as 0.1.
void AudioReverbFilter::SetDecayTime(float value) {
    dsp().decayTime.store(std::clamp(value, 0.1f, 20.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::decayHFRatio() const {
    return dsp().decayHFRatio.load(std::memory_order_relaxed);
}

void AudioReverbFilter::SetDecayHFRatio(float value) {
    dsp().decayHFRatio.store(std::clamp(value, 0.1f, 2.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::reflectionsLevel() const {
    return dsp().reflectionsLevel.load(std::memory_order_relaxed);
}

// This level may go above unity, up to 1000 mB or +10 dB.
void AudioReverbFilter::SetReflectionsLevel(float value) {
    dsp().reflectionsLevel.store(std::clamp(value, -10000.0f, 1000.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::reflectionsDelay() const {
    return dsp().reflectionsDelay.load(std::memory_order_relaxed);
}

// At 48000 Hz the longest delay, 0.3 s, spans 14400 frames.
void AudioReverbFilter::SetReflectionsDelay(float value) {
    dsp().reflectionsDelay.store(std::clamp(value, 0.0f, 0.3f), std::memory_order_relaxed);
}

float AudioReverbFilter::reverbLevel() const {
    return dsp().reverbLevel.load(std::memory_order_relaxed);
}

// The highest ceiling of the levels here: 2000 mB is +20 dB.
void AudioReverbFilter::SetReverbLevel(float value) {
    dsp().reverbLevel.store(std::clamp(value, -10000.0f, 2000.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::reverbDelay() const {
    return dsp().reverbDelay.load(std::memory_order_relaxed);
}

void AudioReverbFilter::SetReverbDelay(float value) {
    dsp().reverbDelay.store(std::clamp(value, 0.0f, 0.1f), std::memory_order_relaxed);
}

float AudioReverbFilter::hfReference() const {
    return dsp().hfReference.load(std::memory_order_relaxed);
}

void AudioReverbFilter::SetHFReference(float value) {
    dsp().hfReference.store(std::clamp(value, 1000.0f, 20000.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::lfReference() const {
    return dsp().lfReference.load(std::memory_order_relaxed);
}

// The two reference ranges meet at 1000 Hz, so a value set here cannot exceed one set through
// SetHFReference.
void AudioReverbFilter::SetLFReference(float value) {
    dsp().lfReference.store(std::clamp(value, 20.0f, 1000.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::diffusion() const {
    return dsp().diffusion.load(std::memory_order_relaxed);
}

void AudioReverbFilter::SetDiffusion(float value) {
    dsp().diffusion.store(std::clamp(value, 0.0f, 100.0f), std::memory_order_relaxed);
}

float AudioReverbFilter::density() const {
    return dsp().density.load(std::memory_order_relaxed);
}

// Takes a percentage, not a fraction: 0.5 means half a percent.
void AudioReverbFilter::SetDensity(float value) {
    dsp().density.store(std::clamp(value, 0.0f, 100.0f), std::memory_order_relaxed);
}

} // namespace engine
