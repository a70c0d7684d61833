#pragma once
// A compact room reverb in the Schroeder/Freeverb shape, driven by the usual millibel parameters
// (100 mB = 1 dB; gain = 10^(mB / 2000)):
//   dryLevel          gain of the untouched input
//   room              gain of everything wet (reflections and late reverb)
//   roomHF            wet input through a one-pole low-pass whose gain at hfReference is this level
//   roomLF            wet input's lows (below lfReference, one pole) scaled by this level
//   reflectionsLevel  gain of the early reflections, six taps 4 to 24 ms apart, alternating sides
//   reflectionsDelay  seconds from the input to the first reflection (0 to 0.3)
//   reverbLevel       gain of the late reverb, normalised so that 0 mB gives about the input's loudness
//   reverbDelay       seconds from the first reflection to the late reverb (0 to 0.1)
//   decayTime         seconds for the late reverb to fall 60 dB: sets each comb's feedback
//   decayHFRatio      decay time at hfReference over decayTime: sets each comb's damping pole
//   diffusion         percent: the four series all-passes' coefficient, 0.5 at 100 %
//   density           percent: how many of the eight parallel combs run, 2 at 0 % to 8 at 100 %
// The late reverb is eight damped combs feeding four all-passes per channel, the right channel's
// lines slightly longer so the two sides decorrelate.

#include "engine/audio/AudioFilterDsp.h"

#include <array>
#include <atomic>
#include <vector>

namespace engine {

class ReverbDsp : public AudioFilterDsp {
public:
    explicit ReverbDsp(int sampleRate);

    // Defaults: a generic room.
    std::atomic<float> dryLevel{0.0f};
    std::atomic<float> room{-1000.0f};
    std::atomic<float> roomHF{-100.0f};
    std::atomic<float> roomLF{0.0f};
    std::atomic<float> decayTime{1.49f};
    std::atomic<float> decayHFRatio{0.83f};
    std::atomic<float> reflectionsLevel{-2602.0f};
    std::atomic<float> reflectionsDelay{0.007f};
    std::atomic<float> reverbLevel{200.0f};
    std::atomic<float> reverbDelay{0.011f};
    std::atomic<float> hfReference{5000.0f};
    std::atomic<float> lfReference{250.0f};
    std::atomic<float> diffusion{100.0f};
    std::atomic<float> density{100.0f};

    void Process(float* stereo, int frames) override;
    void Reset() override;

private:
    static constexpr int kCombs = 8;
    static constexpr int kAllpasses = 4;
    static constexpr int kParams = 14;

    struct Line {
        std::vector<float> buffer;
        int index = 0;
    };
    struct Comb {
        Line line;
        float feedback = 0.0f;
        float damp = 0.0f;
        float store = 0.0f;
    };

    void Update(const std::array<float, kParams>& p);
    std::array<float, kParams> ReadParams() const;

    const float rate_;
    std::array<float, kParams> cached_{};
    bool fresh_ = false;

    // Derived settings.
    float dryGain_ = 1.0f;
    float erGain_ = 0.0f;
    float lateGain_ = 0.0f;
    float hfPole_ = 0.0f;
    float lfPole_ = 0.0f;
    float lfGain_ = 1.0f;
    float allpassGain_ = 0.5f;
    int activeCombs_ = kCombs;
    int lateOffset_ = 0;
    std::array<int, 6> erTaps_{};

    // State.
    float hfState_ = 0.0f;
    float lfState_ = 0.0f;
    std::vector<float> preDelay_;
    int preIndex_ = 0;
    std::array<std::array<Comb, kCombs>, 2> combs_;
    std::array<std::array<Line, kAllpasses>, 2> allpasses_;
};

} // namespace engine
