/*
 * Plays audio sources through a mixer that advances only when a test asks it to, then checks the
 * samples and play positions that come out. A test makes a source, gives it commands, pulls an
 * exact number of frames with Render and compares the result; a few go through engine.Tick
 * instead, which mixes as many frames as the elapsed real time calls for. Output is interleaved
 * stereo, so frame i has its left sample at index 2 * i and its right at 2 * i + 1. Ramp clips
 * show which clip frame was heard, constant clips show level and start. Commands take effect in
 * the next rendered frames, while getters answer at once.
 */
#include "AudioTestSupport.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace audiotest;
using engine::AudioSource;

namespace {

// gtest builds a new fixture for each test, so the clock starts at frame 0 and no source is left
// over from the test before.
class AudioSourceTest : public AudioTest {};

struct ScheduleCase {
    int renderedBefore; // frames mixed before scheduling
    int offset;         // frames after "now" the play is scheduled at
};

// With {100, 1234} the clock stands at frame 100, the start is asked for at frame 1334, and the
// sound must begin at index 1234 of the next render.
class ScheduledStart : public AudioTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduledStart, LandsOnTheExactSample) {
    const auto [before, offset] = GetParam();
    // The clip must outlast the 600 frames heard after the start, or the position check at the end
    // would meet the clip's end instead.
    AudioSource* source = MakeSource(Constant(0.5f, 100000));
    Render(before);
    // The frame is passed as seconds in a double and has to come back as the same whole frame: 777
    // + 48007 gives 48784 / 48000, and losing a fraction there would start the sound one sample
    // off.
    source->PlayScheduled(audio->DspTime() + static_cast<double>(offset) / kRate);
    EXPECT_TRUE(source->isPlaying()); // waiting for its start counts as playing
    const auto out = Render(offset + 600);
    EXPECT_EQ(FirstNonZero(out), offset);
    EXPECT_FLOAT_EQ(out[2 * offset], 0.5f);
    // FirstNonZero looks at the left side only, so the right one is checked on its own: a mono
    // clip sounds equally on both.
    EXPECT_FLOAT_EQ(out[2 * offset + 1], 0.5f);
    EXPECT_EQ(source->timeSamples(), 600);
}

// Starts inside a block, on block edges, and a second later; from a clock that is not on a block edge.
INSTANTIATE_TEST_SUITE_P(Offsets, ScheduledStart,
                         ::testing::Values(ScheduleCase{0, 0}, ScheduleCase{0, 1}, ScheduleCase{0, 255},
                                           ScheduleCase{0, 256}, ScheduleCase{100, 1234},
                                           ScheduleCase{777, 48007}));

TEST_F(AudioSourceTest, ScheduledTimeAlreadyMixedStartsAtTheNextBlock) {
    AudioSource* source = MakeSource(Constant(0.5f, 1000));
    Render(1000);
    // 0.001 s is frame 48, long past once 1000 frames are mixed. The play is neither dropped nor
    // started 952 frames into the clip to catch up.
    source->PlayScheduled(0.001);
    const auto out = Render(10);
    EXPECT_EQ(FirstNonZero(out), 0);
}

TEST_F(AudioSourceTest, DspTimeIsFramesRenderedOverRateAndRunsOnAfterTheClipEnds) {
    AudioSource* source = MakeSource(Constant(0.25f, 300));
    source->Play();
    EXPECT_DOUBLE_EQ(audio->DspTime(), 0.0);
    Render(1000);
    EXPECT_DOUBLE_EQ(audio->DspTime(), 1000.0 / kRate);
    // The clip has only 300 frames, so it ended inside the 1000 just rendered; the clock counts
    // mixed frames, not sounding ones.
    EXPECT_FALSE(source->isPlaying());
    Render(4321);
    EXPECT_DOUBLE_EQ(audio->DspTime(), 5321.0 / kRate);
    EXPECT_EQ(audio->FramesMixed(), 5321);
}

// The running total is compared, not the frames of one tick. A 144th of a second is 333.33 frames,
// so rounding each tick by itself would let the error grow, while rounding the total keeps it
// within half a frame.
TEST_F(AudioSourceTest, FrameLoopRendersExactlyTheUnscaledTimeInSamples) {
    int tapped = 0;
    audio->SetOutputTap([&](const float*, int frames) { tapped += frames; });
    engine.SetTimeScale(0.0f); // the audio clock follows real time, not game time
    const float deltas[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.0123f, 1.0f / 144.0f, 0.5f, 1.0f / 50.0f};
    for (int i = 0; i < 300; ++i) {
        engine.Tick(deltas[i % 6]);
        ASSERT_EQ(audio->FramesMixed(), std::llround(engine.UnscaledTime() * kRate)) << "frame " << i;
    }
    // The tap is handed each mixed frame once, so its sum must equal the mixer's own count.
    EXPECT_EQ(tapped, audio->FramesMixed());
}

// A sixtieth is 800 frames, but the float 1/60 is not exact; the sum must still round to 48000.
TEST_F(AudioSourceTest, SixtyFramesOfASixtiethAreOneSecond) {
    for (int i = 0; i < 60; ++i)
        engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(audio->FramesMixed(), kRate);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    AudioSource* source = MakeSource(Ramp(10000));
    source->Play();
    Render(1000);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const auto paused = Render(700);
    // No frame of a ramp is zero, not even frame 0, so -1 here means real silence and not a quiet
    // part of the clip.
    EXPECT_EQ(FirstNonZero(paused), -1);
    EXPECT_EQ(source->timeSamples(), 1000);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    const auto resumed = Render(10);
    EXPECT_FLOAT_EQ(resumed[0], 1001.0f / 65536.0f); // frame 1000 of the clip
    EXPECT_EQ(source->timeSamples(), 1010);
}

// The schedule decides when the sound starts, the paused position decides where in the clip:
// output frame 10 (index 20) is clip frame 500, which holds 501 / 65536.
TEST_F(AudioSourceTest, PlayScheduledAfterPauseGoesOnFromThePausedPosition) {
    AudioSource* source = MakeSource(Ramp(10000));
    source->Play();
    Render(500);
    source->Pause();
    Render(300);
    source->PlayScheduled(audio->DspTime() + 10.0 / kRate);
    const auto out = Render(20);
    EXPECT_EQ(FirstNonZero(out), 10);
    EXPECT_FLOAT_EQ(out[20], 501.0f / 65536.0f);
}

// Unlike a pause, pitch 0 leaves the source playing. Clip frame 300 is not zero, so the silence
// shows that the mixer does not just repeat the frame it stands on.
TEST_F(AudioSourceTest, PitchZeroHoldsThePositionAndSoundsNothing) {
    AudioSource* source = MakeSource(Ramp(10000));
    source->Play();
    Render(300);
    source->SetPitch(0.0f);
    const auto held = Render(1000);
    EXPECT_EQ(FirstNonZero(held), -1);
    EXPECT_EQ(source->timeSamples(), 300);
    EXPECT_TRUE(source->isPlaying());

    source->SetPitch(1.0f);
    const auto again = Render(4);
    EXPECT_FLOAT_EQ(again[0], 301.0f / 65536.0f);
}

TEST_F(AudioSourceTest, PitchScalesTheSpeed) {
    AudioSource* source = MakeSource(Ramp(10000));
    source->SetPitch(2.0f);
    source->Play();
    const auto out = Render(100);
    EXPECT_EQ(source->timeSamples(), 200);
    EXPECT_FLOAT_EQ(out[2 * 10], 21.0f / 65536.0f); // frame 20
    // The new pitch applies from position 200 on: the three output frames read 200, 200.5 and 201,
    // and slow[2] is the left sample of the second.
    source->SetPitch(0.5f);
    const auto slow = Render(3);
    // Halfway between frames 200 and 201.
    EXPECT_NEAR(slow[2], (201.0f + 0.5f) / 65536.0f, 1e-7);
}

TEST_F(AudioSourceTest, InterpolatesEveryFrameAcrossLoopsAndTheEnd) {
    // At a pitch that never lands on whole frames, each output frame is the straight line between the
    // two clip frames around its position; past the last frame comes frame 0 (looping) or silence.
    constexpr int kLen = 1000;
    // Widening the float gives exactly the step the source is handed below. The double 1.37
    // differs slightly, and that difference would add up over 5000 frames.
    const double kStep = static_cast<double>(1.37f); // the pitch is a float
    // Works out the wanted left samples independently of the mixer. For a source that does not
    // loop, the frames past the end keep the zeros the vector was filled with.
    auto expected = [&](bool looping, int frames) {
        std::vector<float> e(static_cast<size_t>(frames), 0.0f);
        double pos = 0.0;
        for (int i = 0; i < frames; ++i) {
            if (pos >= kLen) {
                if (!looping)
                    break;
                // Keeps the fraction over the seam: frame 730 is at 1000.1 and goes on from 0.1.
                // Restarting at 0 would shift the rest of the loop.
                pos = std::fmod(pos, kLen);
            }
            const auto j = static_cast<int64_t>(pos);
            const float a = static_cast<float>(j + 1) / 65536.0f;
            const float b =
                j + 1 < kLen ? static_cast<float>(j + 2) / 65536.0f : (looping ? 1.0f / 65536.0f : 0.0f);
            e[static_cast<size_t>(i)] = a + (b - a) * static_cast<float>(pos - static_cast<double>(j));
            pos += kStep;
        }
        return e;
    };
    for (bool looping : {true, false}) {
        AudioSource* source = MakeSource(Ramp(kLen), looping ? "Looping" : "Once");
        source->SetLoop(looping);
        source->SetPitch(static_cast<float>(kStep));
        source->Play();
        // 5000 frames at this pitch cross about 6850 clip frames, so the loop wraps six times. On
        // the fourth pass output frame 2919 falls at 999.03, where the line runs from the last
        // clip frame back to frame 0.
        const auto out = Render(5000);
        const auto want = expected(looping, 5000);
        for (int i = 0; i < 5000; ++i)
            ASSERT_NEAR(out[2 * i], want[static_cast<size_t>(i)], 2e-7) << looping << " frame " << i;
        EXPECT_EQ(source->isPlaying(), looping);
        // The looping source would otherwise still sound under the second round's output.
        // Destruction waits for the end of a frame, hence the tick.
        engine::Destroy(&source->gameObject());
        engine.Tick(0.0f);
    }
}

TEST_F(AudioSourceTest, LoopCanBeTurnedOffWhilePlaying) {
    AudioSource* source = MakeSource(Ramp(1000));
    source->SetLoop(true);
    source->Play();
    // 2500 frames of a 1000-frame clip are two wraps and a half, which leaves the position at 500.
    const auto looped = Render(2500);
    EXPECT_FLOAT_EQ(looped[2 * 1000], 1.0f / 65536.0f); // wrapped to frame 0 without a gap
    EXPECT_FLOAT_EQ(looped[2 * 2000], 1.0f / 65536.0f);
    EXPECT_EQ(source->timeSamples(), 500);

    source->SetLoop(false);
    // With 500 clip frames left, index 499 is the last to sound and the rest of the block is
    // silent.
    const auto out = Render(1000);
    EXPECT_FLOAT_EQ(out[2 * 499], 1000.0f / 65536.0f); // last frame of the clip
    EXPECT_EQ(out[2 * 500], 0.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 1000); // an ended clip stays at its end ...
    source->Play();
    const auto replay = Render(2);
    EXPECT_FLOAT_EQ(replay[0], 1.0f / 65536.0f); // ... and plays again from the start
}

TEST_F(AudioSourceTest, LoopCanBeTurnedOnWhilePlaying) {
    AudioSource* source = MakeSource(Ramp(1000));
    source->Play();
    Render(600);
    source->SetLoop(true);
    const auto out = Render(1000);
    // 600 frames were heard before looping was set, so the remaining 400 come first and the wrap
    // falls on output frame 400.
    EXPECT_FLOAT_EQ(out[2 * 400], 1.0f / 65536.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndPlayWhilePlayingRestarts) {
    AudioSource* source = MakeSource(Ramp(10000));
    source->Play();
    Render(800);
    source->Play();
    // The restart is visible before anything is rendered, as the position is after Stop below.
    EXPECT_EQ(source->timeSamples(), 0);
    auto out = Render(2);
    EXPECT_FLOAT_EQ(out[0], 1.0f / 65536.0f);

    Render(100);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_EQ(FirstNonZero(Render(300)), -1);
}

TEST_F(AudioSourceTest, APositionSetWhileStoppedIsWhereTheNextPlayStarts) {
    AudioSource* source = MakeSource(Ramp(30000));
    source->SetTimeSamples(4000);
    EXPECT_EQ(source->timeSamples(), 4000); // answered before the audio thread has seen it
    source->Play();
    const auto out = Render(2);
    EXPECT_FLOAT_EQ(out[0], 4001.0f / 65536.0f);
    // Setting a time while playing jumps at once: 0.5 s is frame 24000, and the one frame rendered
    // next makes it 24001.
    source->SetTime(0.5f);
    Render(1);
    EXPECT_EQ(source->timeSamples(), 24001);
    EXPECT_NEAR(source->time(), 24001.0f / kRate, 1e-6);
    source->SetTimeSamples(50000); // past the end: held at the end
    EXPECT_EQ(source->timeSamples(), 30000);
}

TEST_F(AudioSourceTest, MuteSilencesButTheClipRunsOn) {
    AudioSource* source = MakeSource(Constant(0.5f, 10000));
    source->SetMute(true);
    source->Play();
    EXPECT_EQ(FirstNonZero(Render(500)), -1);
    EXPECT_EQ(source->timeSamples(), 500);
    source->SetMute(false);
    source->SetVolume(0.5f);
    // A volume change is not instant but ramps, so a level read inside this block would lie
    // between the old and the new one.
    Render(256); // one block to glide
    const auto out = Render(10);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST_F(AudioSourceTest, AssigningAClipStopsTheSource) {
    AudioSource* source = MakeSource(Constant(0.5f, 10000));
    source->Play();
    Render(100);
    source->SetClip(Ramp(100));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_EQ(FirstNonZero(Render(100)), -1);
}

TEST_F(AudioSourceTest, SourcesOnDifferentObjectsAddUp) {
    MakeSource(Constant(0.25f, 1000), "A")->Play();
    MakeSource(Constant(0.125f, 1000), "B")->Play();
    const auto out = Render(10);
    // Both values and their sum are exact in binary, so nothing but the mixing can make a
    // difference.
    EXPECT_FLOAT_EQ(out[0], 0.375f);
}

TEST_F(AudioSourceTest, ADisabledSourceStopsAndRefusesToPlay) {
    game::testing::LogCapture log;
    AudioSource* source = MakeSource(Constant(0.5f, 10000));
    source->Play();
    Render(100);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(FirstNonZero(Render(100)), -1);
    // Exactly one: the refused Play warns, while disabling the source and rendering it do not.
    EXPECT_EQ(log.Warnings().size(), 1u);
    source->SetEnabled(true);
    source->Play();
    EXPECT_EQ(FirstNonZero(Render(10)), 0);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceSilencesIt) {
    AudioSource* source = MakeSource(Constant(0.5f, 100000));
    source->Play();
    engine.Tick(1.0f / 60.0f);
    engine::Destroy(&source->gameObject());
    engine.Tick(1.0f / 60.0f); // destroyed at the end of this frame
    EXPECT_EQ(FirstNonZero(Render(512)), -1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto* go = engine::GameObject::Create("Awake");
    // The clip and the flag are set while the object is inactive, so that activating it is the
    // moment that starts the sound.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    EXPECT_FALSE(source->playOnAwake());
    source->SetClip(Constant(0.5f, 1000));
    source->SetPlayOnAwake(true);
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FirstNonZero(Render(10)), 0);
}

TEST_F(AudioSourceTest, NoCommandIsLostWhenManyArriveBetweenBlocks) {
    AudioSource* source = MakeSource(Ramp(100000));
    // 9001 positions and a Play pile up with no block mixed between them. They must take effect in
    // order: a lost tail would start the clip at an earlier frame, and a lost Play would give
    // silence.
    for (int i = 0; i <= 9000; ++i)
        source->SetTimeSamples(i);
    source->Play();
    const auto out = Render(1);
    EXPECT_FLOAT_EQ(out[0], 9001.0f / 65536.0f);
}

TEST_F(AudioSourceTest, StereoClipsKeepTheirSides) {
    // Interleaved left and right, so four values are two frames, and the third output frame is
    // already past the end.
    std::vector<float> d = {0.1f, -0.2f, 0.3f, -0.4f};
    AudioSource* source = MakeSource(engine::AudioClip::Create("Stereo", d, 2, kRate));
    source->Play();
    const auto out = Render(3);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[3], -0.4f);
    EXPECT_EQ(out[4], 0.0f);
}

TEST_F(AudioSourceTest, MasterVolumeScalesTheMix) {
    MakeSource(Constant(0.5f, 1000))->Play();
    audio->SetMasterVolume(0.5f);
    // The master volume was set before the first block, so the very first sample already carries
    // it.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);
}

} // namespace
