#include "AudioTestSupport.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace audiotest;

namespace {

// Waits (up to a generous limit) until the device has pulled some blocks.
bool WaitForDsp(engine::AudioEngine& audio, double seconds) {
    for (int i = 0; i < 1000 && audio.DspTime() < seconds; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return audio.DspTime() >= seconds;
}

// These run SDL's dummy driver, which pulls blocks on its own thread in real time: they check what
// a window run does, not how fast.
TEST(AudioDeviceTest, AWindowRunPullsBlocksFromItsOwnThread) {
    engine::Engine engine;
    engine::AudioEngineSettings settings;
    settings.headless = false;
    auto* audio = engine.AddSystem(std::make_unique<engine::AudioEngine>(settings));
    ASSERT_FALSE(audio->IsHeadless());
    EXPECT_EQ(audio->OutputSampleRate(), kRate);
    EXPECT_EQ(audio->BufferLength(), 256);

    auto* go = engine::GameObject::Create("Music");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(Constant(0.1f, kRate / 20));
    source->PlayScheduled(audio->DspTime() + 0.01);
    EXPECT_TRUE(source->isPlaying());

    ASSERT_TRUE(WaitForDsp(*audio, 0.1));
    double previous = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double now = audio->DspTime();
        ASSERT_GE(now, previous);
        previous = now;
        engine.Tick(1.0f / 60.0f); // the frame loop renders nothing itself here
    }
    EXPECT_FALSE(source->isPlaying()); // the 50 ms clip ran out on the device
    EXPECT_EQ(source->timeSamples(), kRate / 20);
}

TEST(AudioDeviceTest, WithoutASoundDeviceItFallsBackToTheDummyDriverAndSaysSo) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    game::testing::LogCapture log;
    {
        engine::Engine engine;
        engine::AudioEngineSettings settings;
        settings.headless = false;
        auto* audio = engine.AddSystem(std::make_unique<engine::AudioEngine>(settings));
        EXPECT_FALSE(audio->IsHeadless());
        EXPECT_TRUE(WaitForDsp(*audio, 0.02));
    }
    const std::vector<game::testing::LogLine> warnings = log.Warnings();
    if (saved != nullptr)
        ::setenv("SDL_AUDIODRIVER", savedValue.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find("No sound device"), std::string::npos);
    EXPECT_NE(warnings[0].message.find("dummy"), std::string::npos);
}

TEST(AudioDeviceTest, TheDeviceProbeSaysOneLineAndNothingOfTheSoundLibrarysOwn) {
    // ALSA on a machine without a sound card prints its own errors while SDL probes it.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    // An earlier fall-back leaves the dummy driver forced: back to what the environment says.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ::testing::internal::CaptureStderr();
    {
        engine::Engine engine;
        engine::AudioEngineSettings settings;
        settings.headless = false;
        engine.AddSystem(std::make_unique<engine::AudioEngine>(settings));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (saved != nullptr)
        ::setenv("SDL_AUDIODRIVER", savedValue.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
