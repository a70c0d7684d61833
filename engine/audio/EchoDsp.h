#pragma once
// A feedback echo: out = dry * in + wet * line, where the line is fed with in + decay * line.
// The first repeat comes exactly `delay` after the sound. The line holds the longest delay (5 s) from
// the start, so changing the delay never allocates.

#include "engine/audio/AudioFilterDsp.h"

#include <atomic>
#include <vector>

namespace engine {

class EchoDsp : public AudioFilterDsp {
public:
    static constexpr float kMaxDelayMs = 5000.0f;

    explicit EchoDsp(int sampleRate);

    std::atomic<float> delayMs{500.0f};
    std::atomic<float> decayRatio{0.5f};
    std::atomic<float> wetMix{1.0f};
    std::atomic<float> dryMix{1.0f};

    void Process(float* stereo, int frames) override;
    void Reset() override;

private:
    const int rate_;
    std::vector<float> line_;
    int capacity_;
    int write_ = 0;
};

} // namespace engine
