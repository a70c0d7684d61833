#pragma once
// A resonant low-pass or high-pass biquad (the cookbook design: cutoff and Q), stereo.

#include "engine/audio/AudioFilterDsp.h"

#include <atomic>

namespace engine {

class BiquadDsp : public AudioFilterDsp {
public:
    enum class Kind { LowPass, HighPass };

    BiquadDsp(Kind kind, int sampleRate);

    // Main thread writes; taken at the next block.
    std::atomic<float> cutoff{5000.0f};
    std::atomic<float> q{1.0f};

    void Process(float* stereo, int frames) override;
    void Reset() override;

private:
    void Update(float cutoff, float q);

    const Kind kind_;
    const float rate_;
    float cachedCutoff_ = -1.0f;
    float cachedQ_ = -1.0f;
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_[2] = {0.0f, 0.0f};
    float x2_[2] = {0.0f, 0.0f};
    float y1_[2] = {0.0f, 0.0f};
    float y2_[2] = {0.0f, 0.0f};
};

} // namespace engine
