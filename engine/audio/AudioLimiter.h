#pragma once
// The end of the mix bus: a peak limiter with instant attack and a smooth release. Below the
// threshold the signal passes untouched; above it the gain drops just enough, so the output never
// leaves [-threshold, threshold] (a high-pass at Q 6 can push a full-scale track 15 dB over).

namespace engine {

class AudioLimiter {
public:
    /// -1 dBFS.
    static constexpr float kThreshold = 0.891f;

    explicit AudioLimiter(int sampleRate, float releaseSeconds = 0.1f);
    /// Interleaved stereo, in place. Non-finite samples (a filter that blew up) become silence.
    void Process(float* stereo, int frames);
    void Reset() { envelope_ = 0.0f; }

private:
    float release_;
    float envelope_ = 0.0f;
};

} // namespace engine
