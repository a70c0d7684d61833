#pragma once
// Three-tap chorus on the sound of its object (see ChorusDsp for how the taps move).
// Defaults: dry 0.5, taps 0.5 each, delay 40 ms, rate 0.8 Hz, depth 0.03.

#include "engine/audio/AudioFilter.h"

namespace engine {

class ChorusDsp;

class AudioChorusFilter : public AudioFilter {
public:
    AudioChorusFilter();

    /// Gain of the untouched input, 0 to 1.
    float dryMix() const;
    void SetDryMix(float value);
    /// Gain of the first tap, 0 to 1.
    float wetMix1() const;
    void SetWetMix1(float value);
    /// Gain of the second tap (120 degrees later), 0 to 1.
    float wetMix2() const;
    void SetWetMix2(float value);
    /// Gain of the third tap (240 degrees later), 0 to 1.
    float wetMix3() const;
    void SetWetMix3(float value);
    /// Milliseconds, 0.1 to 100: the taps' mean delay.
    float delay() const;
    void SetDelay(float value);
    /// Hz, 0 to 20: how fast the taps sweep.
    float rate() const;
    void SetRate(float value);
    /// 0 to 1: the share of the delay the taps sweep.
    float depth() const;
    void SetDepth(float value);

private:
    ChorusDsp& dsp() const;
};

} // namespace engine
