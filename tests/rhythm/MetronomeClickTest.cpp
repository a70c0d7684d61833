// The warm-up's clicks are scheduled on the audio clock at their beat's sample, so the rendered
// audio has them on the beat grid whatever the frame rate: onsets within a sample of k beats (97
// beats per minute, a beat of no whole number of frames at either rate).

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "tests/rhythm/InternSceneSupport.h"
#include "tests/support/ClickOnsets.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace game::testing {
namespace {

class MetronomeClickTest : public InternSceneTest {
protected:
    void SetUp() override {
        InternSceneTest::SetUp();
        engine::GameObject* music = engine::GameObject::Create("Music");
        player = music->AddComponent<DoubleSourceAudioManager>();
        player->MainAudioSource = music->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = music->AddComponent<engine::AudioSource>();
        intern = MakeIntern();
        engine->Tick(1.0f / 60.0f);
        player->Init(nullptr);
        for (int i = 0; i < 300 && !ClipLoaded(); ++i)
            engine->Tick(1.0f / 60.0f);
        ASSERT_TRUE(ClipLoaded());
        origin = audio->FramesMixed();
        audio->SetOutputTap(PeakRecorder(peaks));
    }
    bool ClipLoaded() {
        player->ConfigureForTambourineMetronome();
        return player->GetSecondaryAudioSource()->clip() != nullptr;
    }
    /// Output samples (from the set-up) where a click starts.
    std::vector<int64_t> Onsets() const { return ClickOnsets(peaks); }
    void ExpectClicksOnTheGrid(float fps, int bpm) {
        SCOPED_TRACE(fps);
        MetronomeRhythmHandler metronome;
        intern->Init(&metronome, player, bpm);
        intern->StartPlayingTambourin(false, {});
        const double beat = 60.0 / bpm;
        const int frames = static_cast<int>(std::ceil(9.5 * beat * fps));
        for (int i = 0; i < frames; ++i)
            engine->Tick(1.0f / fps);
        const std::vector<int64_t> onsets = Onsets();
        ASSERT_GE(onsets.size(), 8u);
        // The first click is one beat after the start, whose sample is the frame's.
        for (size_t k = 1; k < onsets.size(); ++k) {
            const double expected =
                static_cast<double>(onsets[0]) + static_cast<double>(k) * beat * audio->OutputSampleRate();
            EXPECT_NEAR(static_cast<double>(onsets[k]), expected, 1.0) << "click " << k;
        }
    }

    DoubleSourceAudioManager* player = nullptr;
    InternAssistantManager* intern = nullptr;
    std::vector<float> peaks;
    int64_t origin = 0;
};

TEST_F(MetronomeClickTest, At30FramesPerSecondTheClicksLieOnTheBeatsSamples) {
    ExpectClicksOnTheGrid(30.0f, 97);
}

TEST_F(MetronomeClickTest, At144FramesPerSecondTheClicksLieOnTheBeatsSamples) {
    ExpectClicksOnTheGrid(144.0f, 97);
}

TEST_F(MetronomeClickTest, AStopBeforeAScheduledClickSoundsTakesItBack) {
    MetronomeRhythmHandler metronome;
    intern->Init(&metronome, player, 90);
    intern->StartPlayingTambourin(false, {});
    // Two clicks, then a stop 50 ms before the third beat, when its click is already with the mixer.
    const double stopAt = 3.0 * 60.0 / 90.0 - 0.05;
    while (engine::Time::timeAsDouble() - metronome.InitialTime() < stopAt)
        engine->Tick(1.0f / 60.0f);
    intern->StopTappingBeat();
    for (int i = 0; i < 120; ++i)
        engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(Onsets().size(), 2u);
}

TEST_F(MetronomeClickTest, APauseBeforeAScheduledClickSoundsHoldsItAndTheResumePutsItOnItsMovedBeat) {
    MetronomeRhythmHandler metronome;
    intern->Init(&metronome, player, 90);
    intern->StartPlayingTambourin(false, {});
    const double beat = 60.0 / 90.0;
    while (engine::Time::timeAsDouble() - metronome.InitialTime() < 3.0 * beat - 0.05)
        engine->Tick(1.0f / 60.0f);
    // The third click is with the mixer; the game pauses for a second, as the training does.
    engine->SetTimeScale(0.0f);
    metronome.Pause();
    intern->PauseTappingBeat();
    for (int i = 0; i < 60; ++i)
        engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(Onsets().size(), 2u) << "a click sounded in the pause";
    engine->SetTimeScale(1.0f);
    metronome.Resume();
    intern->ResumeTappingBeat();
    for (int i = 0; i < 60; ++i)
        engine->Tick(1.0f / 60.0f);
    const std::vector<int64_t> onsets = Onsets();
    ASSERT_EQ(onsets.size(), 4u);
    // The third beat came a second of pause later; the fourth a beat after it.
    const double rate = audio->OutputSampleRate();
    EXPECT_NEAR(static_cast<double>(onsets[2] - onsets[1]), (beat + 1.0) * rate, 1.0);
    EXPECT_NEAR(static_cast<double>(onsets[3] - onsets[2]), beat * rate, 1.0);
}

} // namespace
} // namespace game::testing
