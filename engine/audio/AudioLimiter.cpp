#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioLimiter::AudioLimiter(int sampleRate, float releaseSeconds)
    : release_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {}

void AudioLimiter::Process(float* stereo, int frames) {
    // The envelope stays in a local: written through the member, every store to the samples could
    // alias it, and the loop would reload it each frame. Same operations in the same order.
    const float release = release_;
    float envelope = envelope_;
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
        envelope = std::max(peak, envelope * release);
        if (envelope < 1e-20f)
            envelope = 0.0f;
        if (envelope > kThreshold) {
            const float gain = kThreshold / envelope;
            l *= gain;
            r *= gain;
        }
    }
    envelope_ = envelope;
}

} // namespace engine
