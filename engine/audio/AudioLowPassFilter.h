#pragma once
// Resonant low-pass on the sound of its object (defaults: 5000 Hz, Q 1).

#include "engine/audio/AudioFilter.h"

namespace engine {

class BiquadDsp;

class AudioLowPassFilter : public AudioFilter {
public:
    AudioLowPassFilter();

    /// Hz, 10 up to just under half the output rate.
    float cutoffFrequency() const;
    void SetCutoffFrequency(float hz);
    /// 0.1 to 10; 0.707 is flat, higher values ring at the cutoff.
    float lowpassResonanceQ() const;
    void SetLowpassResonanceQ(float q);

private:
    BiquadDsp& biquad() const;
};

} // namespace engine
