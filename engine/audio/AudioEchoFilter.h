#pragma once
// Feedback echo on the sound of its object. Defaults: 500 ms, decay 0.5, wet 1, dry 1.

#include "engine/audio/AudioFilter.h"

namespace engine {

class EchoDsp;

class AudioEchoFilter : public AudioFilter {
public:
    AudioEchoFilter();

    /// Milliseconds, 10 to 5000: time to the first repeat.
    float delay() const;
    void SetDelay(float value);
    /// 0 to 1: each repeat is this much of the one before.
    float decayRatio() const;
    void SetDecayRatio(float value);
    /// Gain of the repeats, 0 to 1.
    float wetMix() const;
    void SetWetMix(float value);
    /// Gain of the untouched input, 0 to 1.
    float dryMix() const;
    void SetDryMix(float value);

private:
    EchoDsp& dsp() const;
};

} // namespace engine
