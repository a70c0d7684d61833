#pragma once
// Shared by the audio tests: a fresh engine with a headless mixer (the shared test engine, made with
// the fixture), clip makers and measurements.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace audiotest {

constexpr int kRate = 48000;

class AudioTest : public ::testing::Test {
protected:
    game::testing::TestEngine run{{.audio = true}};
    engine::Engine& engine = *run;
    engine::AudioEngine* audio = run.audio;

    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        audio->Render(out.data(), frames);
        return out;
    }

    engine::AudioSource* MakeSource(std::shared_ptr<engine::AudioClip> clip, const char* name = "Source") {
        auto* go = engine::GameObject::Create(name);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
};

inline std::shared_ptr<engine::AudioClip> Constant(float value, int frames) {
    return engine::AudioClip::Create("Constant", std::vector<float>(static_cast<size_t>(frames), value), 1,
                                     kRate);
}

/// Mono clip whose frame i holds (i + 1) / 65536: every frame tells where it came from.
inline std::shared_ptr<engine::AudioClip> Ramp(int frames) {
    std::vector<float> d(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d[static_cast<size_t>(i)] = static_cast<float>(i + 1) / 65536.0f;
    return engine::AudioClip::Create("Ramp", std::move(d), 1, kRate);
}

inline std::shared_ptr<engine::AudioClip> Sine(double hz, float amplitude, int frames) {
    std::vector<float> d(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    return engine::AudioClip::Create("Sine", std::move(d), 1, kRate);
}

inline std::shared_ptr<engine::AudioClip> Impulse(float value) {
    return engine::AudioClip::Create("Impulse", {value}, 1, kRate);
}

/// Index of the first frame whose left sample is not zero, or -1.
inline int FirstNonZero(const std::vector<float>& stereo) {
    for (size_t i = 0; i < stereo.size(); i += 2)
        if (stereo[i] != 0.0f)
            return static_cast<int>(i / 2);
    return -1;
}

/// RMS of the left channel over frames [from, to).
inline double Rms(const std::vector<float>& stereo, int from, int to) {
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += static_cast<double>(stereo[2 * i]) * stereo[2 * i];
    return std::sqrt(sum / std::max(1, to - from));
}

inline double Db(double ratio) {
    return 20.0 * std::log10(ratio);
}

} // namespace audiotest
