#pragma once
// Shared by the rhythm tests: a fresh engine with a headless mixer and a tween runner (the shared game
// fixture), a temporary folder whose content/ is searched first (for test tracks written as WAV
// files), a recording of everything the mixer renders, and clip makers.

#include "app/GameBindings.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/WavBytes.h"
#include "tests/support/game/GameEngineFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rhythmtest {

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60.0f;
/// Output frames of one 1/60 s frame.
constexpr int kFrameSamples = kRate / 60;

/// A mono 16-bit WAV of `samples` (each in -1..1) at `rate`.
inline void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << game::testing::WavBytes(samples, rate);
}

inline std::shared_ptr<engine::AudioClip> Constant(float value, int frames, const char* name = "Constant") {
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(frames), value), 1, kRate);
}

/// Mono clip whose frame i holds (i + 1 + offset) / 65536: every frame tells where it came from.
inline std::shared_ptr<engine::AudioClip> Ramp(int frames, int offset = 0, const char* name = "Ramp") {
    std::vector<float> d(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d[static_cast<size_t>(i)] = static_cast<float>(i + 1 + offset) / 65536.0f;
    return engine::AudioClip::Create(name, std::move(d), 1, kRate);
}

/// Runs a function once, in the update of the next frame (as game code does).
class RunInUpdate : public engine::Component {
public:
    std::function<void()> action;
    void OnUpdate() override {
        if (action)
            std::exchange(action, nullptr)();
    }
};

class RhythmTest : public game::testing::GameEngineFixture {
protected:
    RhythmTest() : GameEngineFixture({.tweens = true, .audio = true}) {}

    void SetUp() override {
        savedRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots{root / "content"};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
        GameEngineFixture::SetUp();
        audio->SetOutputTap([this](const float* interleaved, int frames) {
            recorded.insert(recorded.end(), interleaved, interleaved + 2 * static_cast<size_t>(frames));
        });
    }

    void TearDown() override {
        GameEngineFixture::TearDown();
        engine::Resources::SetRoots(savedRoots);
    }

    /// A test track under the temporary content folder, e.g. "Tracks/Test" (a .wav).
    void WriteTrack(const std::string& resource, const std::vector<float>& samples, int rate = kRate) {
        WriteWav(root / "content" / (resource + ".wav"), samples, rate);
    }

    /// Ticks one frame, calling `action` from inside its update.
    void FrameWith(std::function<void()> action) {
        auto* runner = engine::GameObject::Create("Runner")->AddComponent<RunInUpdate>();
        runner->action = std::move(action);
        engine->Tick(kFrame);
        engine::Destroy(&runner->gameObject());
    }

    void Frames(int n) { Tick(n); }
    /// Ticks until the condition holds, at most `limit` frames; false when it never did.
    bool FramesUntil(const std::function<bool()>& condition, int limit) {
        return TickUntil(condition, limit);
    }

    /// Left channel of recorded output frame i.
    float Out(size_t i) const { return recorded[2 * i]; }
    size_t RecordedFrames() const { return recorded.size() / 2; }
    /// The first recorded frame whose left sample is not zero, or -1.
    long FirstNonZero(size_t from = 0) const {
        for (size_t i = from; i < RecordedFrames(); ++i)
            if (Out(i) != 0.0f)
                return static_cast<long>(i);
        return -1;
    }

    game::testing::TempDataFolder folder{"rhythm"};
    std::filesystem::path root = folder.root();
    std::vector<std::filesystem::path> savedRoots;
    std::vector<float> recorded;
};

} // namespace rhythmtest
