#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioLimiter::AudioLimiter(int sampleRate, float releaseSeconds)
    : release_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {}

void AudioLimiter::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (!(peak <= 1e30f)) {
            l = 0.0f;
            r = 0.0f;
            continue;
        }
        // The envelope never falls below the current peak, so peak * gain <= threshold.
        envelope_ = std::max(peak, envelope_ * release_);
        if (envelope_ < 1e-20f)
            envelope_ = 0.0f;
        if (envelope_ > kThreshold) {
            const float gain = kThreshold / envelope_;
            l *= gain;
            r *= gain;
        }
    }
}

} // namespace engine
