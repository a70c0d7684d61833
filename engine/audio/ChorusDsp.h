#pragma once
// A three-tap chorus: out = dry * in + wet1 * tap1 + wet2 * tap2 + wet3 * tap3. Each tap reads the
// input delayed by delay * (1 + depth / 2 * sin(2 pi rate t + phase)), the three phases 120 degrees
// apart (the right channel a quarter turn further, for width). Depth is the share of the delay the
// taps sweep.

#include "engine/audio/AudioFilterDsp.h"

#include <atomic>
#include <vector>

namespace engine {

class ChorusDsp : public AudioFilterDsp {
public:
    static constexpr float kMaxDelayMs = 100.0f;

    explicit ChorusDsp(int sampleRate);

    std::atomic<float> dryMix{0.5f};
    std::atomic<float> wetMix1{0.5f};
    std::atomic<float> wetMix2{0.5f};
    std::atomic<float> wetMix3{0.5f};
    std::atomic<float> delayMs{40.0f};
    std::atomic<float> rateHz{0.8f};
    std::atomic<float> depth{0.03f};

    void Process(float* stereo, int frames) override;
    void Reset() override;

private:
    const int rate_;
    std::vector<float> line_;
    int capacity_;
    int write_ = 0;
    double phase_ = 0.0; // LFO turns, 0..1
};

} // namespace engine
