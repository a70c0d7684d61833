/*
 * Plays sound effect assets through the shared pool and checks which controller each one gets,
 * when that controller becomes free again, and what is actually heard. An asset's Play takes a
 * controller from the pool, the controller drives an audio source, and later frames notice the end
 * of the sound or of a fade and hand the controller back. The tests step whole frames and read
 * either the source's state or the recorded output, where ramp clips make each sample tell its own
 * position. Pool, options and random generator are singletons or loaded assets reached by
 * reference, so the order of plays and frames within a test decides the counts it sees.
 */
#include "RhythmTestSupport.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRegistry.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/scenes/SceneLoader.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxController.h"
#include "rhythm/sfx/SoundFxData.h"
#include "rhythm/sfx/SoundFxIntroLoopController.h"
#include "rhythm/sfx/SoundFxIntroLoopData.h"
#include "rhythm/sfx/SoundFxLoopData.h"
#include "rhythm/sfx/SoundFxRandomData.h"
#include "tests/support/LogCapture.h"

#include <set>

namespace game {
namespace {

using namespace rhythmtest;

class SoundFxPoolTest : public RhythmTest {
protected:
    SoundFXPoolManager& pool() { return SoundFXPoolManager::Instance(); }
    // Returns the loaded asset itself, not a copy: a test that writes SfxVolume here changes the
    // value the controllers read afterwards.
    GameOptionsData& Options() { return engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME); }
    // Sets only the clip, so volume, pitch and looping stay at the asset type's defaults.
    static SoundFxData OneShot(std::shared_ptr<engine::AudioClip> clip) {
        SoundFxData fx;
        fx.Clip = std::move(clip);
        return fx;
    }
};

// The end of a sound is noticed one frame late: the source runs dry in one frame's audio, and the
// controller is released only in the next frame. The pointer stays usable after the release
// because the pool keeps the object for reuse.
TEST_F(SoundFxPoolTest, OneShotFreesItsControllerTheFrameAfterItEndsAndTheNextReusesIt) {
    SoundFxData fx = OneShot(Constant(0.2f, 2000)); // 2.5 frames of sound
    SoundFxController* first = fx.Play();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), SoundFXPoolManager::CONTROLLER_NAME);
    EXPECT_EQ(first->GetState(), SoundFxController::State::PLAYING);
    EXPECT_EQ(first->PlayedClip(), "Constant");
    EXPECT_EQ(fx.controller(), first);
    Frames(3); // the sound ends in the third frame's audio
    EXPECT_FALSE(first->GetAudioSource()->isPlaying());
    // The source is already silent here but the controller still counts as used; a caller must not
    // take isPlaying() being false for "free".
    EXPECT_EQ(pool().UsedCount(), 1u);
    Frames(1);
    EXPECT_EQ(pool().UsedCount(), 0u);
    EXPECT_EQ(pool().FreeCount(), 1u);
    EXPECT_EQ(first->GetState(), SoundFxController::State::STOPPED);
    // The asset lets go of its controller once it is freed, so it cannot steer a sound that
    // another asset later plays on it.
    EXPECT_EQ(fx.controller(), nullptr);

    // A different asset gets the very same controller, and the free count drops to 0: the pool
    // reuses before it creates.
    SoundFxData other = OneShot(Constant(0.2f, 2000, "Other"));
    EXPECT_EQ(other.Play(), first);
    EXPECT_EQ(pool().FreeCount(), 0u);
}

TEST_F(SoundFxPoolTest, APooledSoundIsNotRestartedOnItsControllersFirstFrame) {
    SoundFxData fx = OneShot(Ramp(kRate));
    SoundFxController* c = nullptr;
    FrameWith([&] { c = fx.Play(); }); // played in a frame's update; its start step comes next frame
    Frames(2);
    // One frame from FrameWith and two from Frames make 3 * 800 = 2400 samples. A restart on the
    // controller's first own frame would leave the position a frame or more behind.
    EXPECT_EQ(c->GetAudioSource()->timeSamples(), 3 * kFrameSamples);
    // The output is the ramp from its start, once: no jump back to the beginning a frame in.
    for (size_t i = 1; i < RecordedFrames(); ++i)
        ASSERT_GT(Out(i), Out(i - 1)) << i;
}

// The 4000-sample ramp lasts 5 frames. Two play before the pause, so three are left for after the
// resume, and the controller is freed in the fourth.
TEST_F(SoundFxPoolTest, PauseHoldsEveryUsedControllerAndResumeGoesOn) {
    SoundFxData fx = OneShot(Ramp(4000));
    // Never played: it only shows that IsPaused looks at whose clip the controller holds, and not
    // just at its state.
    const SoundFxData other = OneShot(Ramp(4000));
    SoundFxController* c = fx.Play();
    Frames(2);
    EXPECT_FALSE(c->IsPaused(fx));
    pool().Pause();
    EXPECT_EQ(c->GetState(), SoundFxController::State::PAUSED);
    EXPECT_TRUE(c->IsPaused(fx));
    EXPECT_FALSE(c->IsPlaying(fx));
    EXPECT_FALSE(c->IsPaused(other)) << "another asset's clip is not the one held";
    Frames(1);
    const int held = c->GetAudioSource()->timeSamples();
    // Far longer than the 3 frames of sound left, so a controller that mistook a paused source for
    // an ended one would be freed in this span.
    Frames(120);
    EXPECT_EQ(pool().UsedCount(), 1u); // a paused one-shot is not freed
    EXPECT_EQ(c->GetAudioSource()->timeSamples(), held);
    // Drops the output so far, so that Out(0) is the first sample after the resume. Sample i of a
    // ramp is (i + 1) / 65536, hence held + 1 below.
    recorded.clear();
    pool().Resume();
    EXPECT_EQ(c->GetState(), SoundFxController::State::PLAYING);
    EXPECT_FALSE(c->IsPaused(fx));
    Frames(1);
    EXPECT_FLOAT_EQ(Out(0), static_cast<float>(held + 1) / 65536.0f); // on from where it paused
    Frames(3);
    EXPECT_EQ(pool().UsedCount(), 0u);
    // Stopped while paused: no longer paused.
    SoundFxController* again = fx.Play();
    again->Pause();
    again->Stop(true);
    EXPECT_FALSE(again->IsPaused(fx));
}

// Stopping with a fade splits state from sound: the asset and controller report stopped at once,
// while the source sounds on and the controller stays in use until the pitch has reached 0.
TEST_F(SoundFxPoolTest, LoopFadingOutKeepsItsControllerUntilTheFadeHasEnded) {
    SoundFxLoopData loop;
    loop.Clip = Constant(0.2f, 4800, "Hum");
    loop.Loop = true;
    loop.FadeOutDuration = 1.0f;
    loop.FadeIn();
    EXPECT_TRUE(loop.IsPlaying);
    SoundFxController* c = loop.controller();
    ASSERT_NE(c, nullptr);
    // The clip is 4800 samples, 6 frames, so 120 frames pass its end many times; still playing
    // proves that it loops.
    Frames(120);
    EXPECT_TRUE(c->GetAudioSource()->isPlaying());
    loop.FadeOut();
    EXPECT_FALSE(loop.IsPlaying);
    EXPECT_EQ(c->GetState(), SoundFxController::State::STOPPED);
    Frames(30);
    // At 100000 samples the beep lasts 125 frames and still holds its own controller at the end of
    // the test, so the last Play can only be given the one whose fade ended.
    SoundFxData beep = OneShot(Constant(0.2f, 100000, "Beep"));
    SoundFxController* during = beep.Play();
    EXPECT_NE(during, c); // not handed out before the fade has ended
    EXPECT_GT(c->GetAudioSource()->pitch(), 0.0f);
    EXPECT_TRUE(c->GetAudioSource()->isPlaying());
    // 30 + 32 = 62 frames in total, just past the 1 second fade.
    Frames(32);
    EXPECT_FALSE(c->GetAudioSource()->isPlaying());
    EXPECT_FLOAT_EQ(c->GetAudioSource()->pitch(), 0.0f);
    EXPECT_FALSE(pool().IsUsed(c));
    SoundFxData next = OneShot(Constant(0.2f, 1000, "Next"));
    EXPECT_EQ(next.Play(), c);
}

// The fade works on pitch, not on volume, and aims at the asset's own 1.5 instead of 1. After 15
// frames the half second is still running; after 35 it is over.
TEST_F(SoundFxPoolTest, FadeInRisesFromPitchZeroToTheAssetsPitch) {
    SoundFxLoopData loop;
    loop.Clip = Constant(0.2f, 48000, "Hum");
    loop.Loop = true;
    loop.Pitch = 1.5f;
    loop.FadeInDuration = 0.5f;
    loop.FadeIn();
    SoundFxController* c = loop.controller();
    // Read before any frame has run: the pitch must already be 0, or the first block would sound
    // at full pitch.
    EXPECT_EQ(c->GetAudioSource()->pitch(), 0.0f);
    Frames(15);
    EXPECT_GT(c->GetAudioSource()->pitch(), 0.0f);
    EXPECT_LT(c->GetAudioSource()->pitch(), 1.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(c->GetAudioSource()->pitch(), 1.5f);
}

// An asset may be stopped long after its sound ended, when its former controller already serves
// another asset. Such a stop must do nothing.
TEST_F(SoundFxPoolTest, StoppingAnAssetWhoseControllerMovedOnLeavesTheOtherSoundAlone) {
    SoundFxData shortFx = OneShot(Constant(0.2f, 500, "Short"));
    SoundFxController* c = shortFx.Play();
    Frames(3); // ended and freed
    SoundFxData longFx = OneShot(Constant(0.2f, 96000, "Long"));
    ASSERT_EQ(longFx.Play(), c);
    // Had this reached the controller, its half-second fade would have brought the pitch down
    // within the 60 frames below. The long clip lasts 120 frames, so it cannot have ended by
    // itself either.
    shortFx.Stop(0.5f);
    Frames(60);
    EXPECT_EQ(c->GetState(), SoundFxController::State::PLAYING);
    EXPECT_EQ(c->PlayedClip(), "Long");
    EXPECT_FLOAT_EQ(c->GetAudioSource()->pitch(), 1.0f);
    EXPECT_TRUE(pool().IsUsed(c));
    longFx.Stop(0.0f);
    Frames(2);
    EXPECT_FALSE(pool().IsUsed(c));
}

TEST_F(SoundFxPoolTest, EveryPooledEffectPlaysAtTheOptionsEffectVolume) {
    Options().SfxVolume = 0.6f;
    SoundFxData quiet = OneShot(Constant(0.2f, 48000, "Quiet"));
    quiet.Volume = 0.2f;
    SoundFxData loud = OneShot(Constant(0.2f, 48000, "Loud"));
    loud.Volume = 0.9f;
    SoundFxIntroLoopData introLoop;
    introLoop.Clip = Constant(0.2f, 4800, "Intro");
    introLoop.LoopClip = Constant(0.2f, 4800, "Loop");
    introLoop.Volume = 0.3f;
    EXPECT_FLOAT_EQ(quiet.Play()->GetAudioSource()->volume(), 0.6f);
    EXPECT_FLOAT_EQ(loud.Play()->GetAudioSource()->volume(), 0.6f);
    // Play returns the base controller type. The cast holds because an intro-loop asset is given a
    // controller from the intro-loop kind.
    auto* il = static_cast<SoundFxIntroLoopController*>(introLoop.Play());
    // Both sources of the intro-loop follow the options too, so an effects volume of 0 silences it.
    EXPECT_FLOAT_EQ(il->GetAudioSource()->volume(), 0.6f);
    EXPECT_FLOAT_EQ(il->GetLoopAudioSource()->volume(), 0.6f);
}

TEST_F(SoundFxPoolTest, TheFavoriteVolumeIsTheOptionsEffectVolumeWhateverTheAssetAsks) {
    SoundFxData fx = OneShot(Constant(0.2f, 4800));
    SoundFxController* controller = fx.Play();
    ASSERT_NE(controller, nullptr);
    struct Case {
        float options, asked;
    };
    // The pairs include an asset asking for 0 while the options say 0.6, which still gives 0.6,
    // and an asset asking for 1 while the options say 0, which stays silent.
    const Case cases[] = {{0.6f, 0.2f}, {0.6f, 0.9f}, {0.6f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Options().SfxVolume = c.options;
        EXPECT_FLOAT_EQ(controller->GetFavoriteVolume(c.asked), c.options);
    }
}

// Adds an intro-loop asset whose two clips have separate value ranges, so the join between them
// can be checked sample by sample.
class IntroLoopTest : public SoundFxPoolTest {
protected:
    // Not a multiple of the 800-sample frame: the join falls 200 samples into the second frame, so
    // starting the loop on a frame boundary would show as a gap or an overlap.
    static constexpr int INTRO = 1000;
    static constexpr int LOOP = 600;
    void SetUp() override {
        SoundFxPoolTest::SetUp();
        // The intro counts 1..1000 and the loop 2001..2600, so every output frame tells its source.
        fx.Clip = Ramp(INTRO, 0, "Intro");
        fx.LoopClip = Ramp(LOOP, 2000, "Loop");
        // Lets the mixer run on first, so the tests start at a clock that is not zero; clearing
        // afterwards makes index 0 the first sample after the setup.
        Frames(3);
        recorded.clear();
    }
    /// Checks that the recorded output from `from` is the intro then the loop, frame after frame.
    void ExpectIntroThenLoop(size_t from, int loopFrames) {
        for (int i = 0; i < INTRO; ++i)
            ASSERT_FLOAT_EQ(Out(from + i), static_cast<float>(i + 1) / 65536.0f) << "intro frame " << i;
        // The modulo follows the loop's wrap: i = 599 expects 2600 and i = 600 expects 2001 again.
        for (int i = 0; i < loopFrames; ++i)
            ASSERT_FLOAT_EQ(Out(from + INTRO + i), static_cast<float>(2001 + i % LOOP) / 65536.0f)
                << "loop frame " << i;
    }
    SoundFxIntroLoopData fx;
};

TEST_F(IntroLoopTest, TheLoopJoinsTheIntroWithoutGapOrOverlap) {
    SoundFxIntroLoopController* c = nullptr;
    // Played in a frame's update, as the game does: the controller's first frame comes after it.
    FrameWith([&] { c = static_cast<SoundFxIntroLoopController*>(fx.Play()); });
    EXPECT_TRUE(fx.IsPlaying);
    EXPECT_EQ(c->gameObject().name(), SoundFXPoolManager::INTRO_LOOP_CONTROLLER_NAME);
    EXPECT_FALSE(c->GetAudioSource()->loop());
    EXPECT_TRUE(c->GetLoopAudioSource()->loop());
    Frames(3);
    // Four frames give 3200 samples; less the 1000 of the intro, 2200 are loop, which is three
    // full rounds and 400 samples more.
    ExpectIntroThenLoop(0, 4 * kFrameSamples - INTRO);
    // It never frees itself.
    EXPECT_TRUE(pool().IsUsed(c));
}

TEST_F(IntroLoopTest, ThePitchScalesTheIntroLengthTheLoopWaitsFor) {
    fx.Pitch = 2.0f;
    fx.Play();
    Frames(2);
    // At pitch 2 the intro lasts 500 output frames: the loop starts right there.
    EXPECT_EQ(FirstNonZero(), 0);
    // Sample 500 must be the loop's first value, 2001. Sample 499 must be neither silent, which
    // would be a gap, nor above the intro's range, which would be an overlap.
    EXPECT_FLOAT_EQ(Out(500), 2001.0f / 65536.0f);
    EXPECT_NE(Out(499), 0.0f);
    EXPECT_LT(Out(499), 1001.0f / 65536.0f);
}

TEST_F(IntroLoopTest, ResumeInTheIntroKeepsTheLoopRightAfterIt) {
    auto* c = static_cast<SoundFxIntroLoopController*>(fx.Play());
    // Pause within the intro: after 400 of its frames (a fake clock so that it falls mid-block).
    const auto start = static_cast<double>(audio->FramesMixed()) / kRate;
    // Mixes 400 stereo frames by hand, outside a normal frame, to stop inside a block. The
    // temporary buffer lives until the end of this statement, which is as long as Render needs it.
    audio->Render(std::vector<float>(2 * 400).data(), 400);
    double dsp = start + 400.0 / kRate;
    // The lambda reads dsp by reference, so assigning to dsp later moves the controller's clock.
    // It has to be set before Pause, which must see 400 frames played and 600 left.
    c->SetDspClock([&] { return dsp; });
    c->Pause();
    Frames(30);
    // The clock must catch up with the mixer before Resume, since the loop's new start is reckoned
    // from it; a stale time would put the loop before the intro's end.
    dsp = static_cast<double>(audio->FramesMixed()) / kRate;
    const size_t resumedAt = RecordedFrames();
    c->Resume();
    Frames(3);
    // The intro's 600 last frames, then the loop.
    for (int i = 0; i < 600; ++i)
        ASSERT_FLOAT_EQ(Out(resumedAt + i), static_cast<float>(401 + i) / 65536.0f) << i;
    // 2400 - 600 = 1800 samples, exactly three rounds of the loop.
    for (int i = 0; i < 3 * kFrameSamples - 600; ++i)
        ASSERT_FLOAT_EQ(Out(resumedAt + 600 + i), static_cast<float>(2001 + i % LOOP) / 65536.0f) << i;
}

TEST_F(IntroLoopTest, ResumeInTheLoopGoesOnWithTheLoop) {
    auto* c = static_cast<SoundFxIntroLoopController*>(fx.Play());
    Frames(2); // 1600 frames: the intro and 600 frames of loop, so the loop is back at its start
    c->Pause();
    Frames(20);
    const size_t resumedAt = RecordedFrames();
    c->Resume();
    Frames(1);
    // 800 samples cover one round of 600 and the first 200 of the next.
    for (int i = 0; i < kFrameSamples; ++i)
        ASSERT_FLOAT_EQ(Out(resumedAt + i), static_cast<float>(2001 + i % LOOP) / 65536.0f) << i;
    // Resuming within the loop must not start the finished intro again.
    EXPECT_EQ(c->GetAudioSource()->isPlaying(), false);
}

TEST_F(IntroLoopTest, StoppingTheAssetFadesBothAndFreesTheController) {
    auto* c = static_cast<SoundFxIntroLoopController*>(fx.Play());
    Frames(5);
    fx.Stop(0.25f);
    EXPECT_FALSE(fx.IsPlaying);
    EXPECT_FALSE(c->GetLoopAudioSource()->loop());
    Frames(20);
    EXPECT_FALSE(c->GetLoopAudioSource()->isPlaying());
    EXPECT_FALSE(pool().IsUsed(c));
    // A plain effect never takes an intro-loop controller.
    SoundFxData plain = OneShot(Constant(0.2f, 1000));
    // The intro-loop controller is free at this moment, yet the plain effect gets another one,
    // while the next intro-loop play takes it back: free controllers are matched by kind.
    EXPECT_NE(static_cast<SoundFxController*>(c), plain.Play());
    EXPECT_EQ(fx.Play(), c);
}

TEST_F(SoundFxPoolTest, ASceneLoadStopsEveryEffectAndEmptiesThePool) {
    engine::SceneRegistry::Instance().Register("PoolSceneA", [](engine::Scene&) {});
    engine::SceneRegistry::Instance().Register("PoolSceneB", [](engine::Scene&) {});
    // Gives the controllers a scene to belong to, which the later load then replaces.
    engine->scenes().LoadSceneNow("PoolSceneA");
    SoundFxData one = OneShot(Constant(0.2f, 48000, "One"));
    SoundFxData two = OneShot(Constant(0.2f, 48000, "Two"));
    SoundFxData three = OneShot(Constant(0.2f, 100, "Three"));
    SoundFxController* a = one.Play();
    SoundFxController* b = two.Play();
    three.Play();
    Frames(2); // the third ended and is free
    EXPECT_EQ(pool().UsedCount(), 2u);
    EXPECT_EQ(pool().FreeCount(), 1u);
    // A handle turns empty when its object is destroyed, which a raw pointer cannot show.
    engine::Handle<SoundFxController> ha(a);
    SceneLoader::Instance().LoadScene("PoolSceneB");
    // The raw pointers may still be read here because the old scene goes only in the next frame.
    // These checks must stay before Frames(1).
    EXPECT_FALSE(a->GetAudioSource()->isPlaying());
    EXPECT_FALSE(b->GetAudioSource()->isPlaying());
    EXPECT_EQ(pool().UsedCount(), 0u);
    // Free controllers are dropped as well as used ones; keeping them would leave the pool handing
    // out objects destroyed with the scene.
    EXPECT_EQ(pool().FreeCount(), 0u);
    Frames(1);
    EXPECT_FALSE(ha); // gone with the scene
    SoundFxController* fresh = one.Play();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(pool().UsedCount(), 1u);
}

TEST_F(SoundFxPoolTest, RandomEffectDrawsAmongItsClipsAndAnEmptyOneWarnsAndPlaysNothing) {
    SoundFxRandomData empty;
    EXPECT_EQ(empty.Play(), nullptr);
    EXPECT_EQ(pool().UsedCount(), 0u);

    SoundFxRandomData single;
    single.Clips = {Constant(0.2f, 100, "Only")};
    // A copy of the generator's state. If Play drew nothing, the copy and the shared generator
    // give the same next number.
    engine::Random before = engine::Random::Instance();
    EXPECT_EQ(single.Play()->PlayedClip(), "Only");
    EXPECT_EQ(engine::Random::Instance().NextUInt(), before.NextUInt()); // no draw

    SoundFxRandomData many;
    many.Clips = {Constant(0.2f, 100, "A"), Constant(0.2f, 100, "B"), Constant(0.2f, 100, "C")};
    std::set<std::string> heard;
    // With even draws, the chance that 60 plays miss one of the three clips is about 3 * (2/3)^60,
    // below one in a billion.
    for (int i = 0; i < 60; ++i) {
        SoundFxController* c = many.Play();
        ASSERT_NE(c, nullptr);
        heard.insert(c->PlayedClip());
        Frames(1);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(SoundFxPoolTest, AssetsTakeTheirSettingsAndClipsFromTheirDefaultsFile) {
    WriteTrack("FX/Test/Hit1", std::vector<float>(480, 0.1f));
    WriteTrack("FX/Test/Hit2", std::vector<float>(480, 0.1f));
    WriteTrack("FX/Test/Intro", std::vector<float>(960, 0.1f));
    WriteTrack("FX/Test/Loop", std::vector<float>(480, 0.1f));
    // The name may hold folders, so they are created first. The temporary stream closes at the end
    // of its statement, so the file is complete before anything loads it.
    auto writeAsset = [&](const std::string& name, const std::string& json) {
        std::filesystem::create_directories((root / "content/DataAssets" / name).parent_path());
        std::ofstream(root / "content/DataAssets" / (name + ".json")) << json;
    };
    writeAsset(
        "FX/Scripted/TestHit",
        R"({"Clips": ["FX/Test/Hit1", "FX/Test/Missing", "FX/Test/Hit2"], "Volume": 0.7, "Pitch": 1.2})");
    writeAsset("FX/Scripted/TestHum", R"({"Clip": "FX/Test/Intro", "LoopClip": "FX/Test/Loop", "Loop": true,
                                         "FadeInDuration": 0.5, "FadeOutDuration": 1.5})");
    writeAsset("FX/Scripted/TestNothing", R"({"Clips": []})");
    // Has to exist before the first Load, because the error counts below are running totals from
    // here on.
    testing::LogCapture log;
    auto errors = [&log] { // the tags of the error lines
        std::vector<std::string> tags;
        for (const auto& line : log.Errors())
            tags.push_back(line.tag);
        return tags;
    };

    const auto& hit = engine::DataAssets::Load<SoundFxRandomData>("FX/Scripted/TestHit");
    ASSERT_EQ(hit.Clips.size(), 2u); // the missing clip is logged and left out
    EXPECT_EQ(hit.Clips[1]->name(), "Hit2");
    EXPECT_FLOAT_EQ(hit.Volume, 0.7f);
    EXPECT_FLOAT_EQ(hit.Pitch, 1.2f);
    EXPECT_FALSE(hit.Loop);
    EXPECT_EQ(errors().size(), 1u);

    const auto& hum = engine::DataAssets::Load<SoundFxIntroLoopData>("FX/Scripted/TestHum");
    ASSERT_TRUE(hum.Clip);
    ASSERT_TRUE(hum.LoopClip);
    EXPECT_EQ(hum.LoopClip->name(), "Loop");
    EXPECT_TRUE(hum.Loop);
    EXPECT_FLOAT_EQ(hum.FadeInDuration, 0.5f);
    EXPECT_FLOAT_EQ(hum.FadeOutDuration, 1.5f);
    EXPECT_FLOAT_EQ(hum.Volume, 0.5f); // the default

    // A random effect without clips is a content error when it loads.
    SoundFxRandomData nothing = engine::DataAssets::Load<SoundFxRandomData>("FX/Scripted/TestNothing");
    // One error from the missing clip and one from the empty list; loading the hum in between
    // added none.
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors().back(), AbstractSoundFxData::TAG);
    EXPECT_EQ(nothing.Play(), nullptr);
}

TEST_F(SoundFxPoolTest, ShippedDoorSoundsLoadAsAssetsWithTheirClips) {
    auto& opening = engine::DataAssets::Load<SoundFxData>("FX/Scripted/DoorOpening");
    auto& closing = engine::DataAssets::Load<SoundFxData>("FX/Scripted/DoorClosing");
    ASSERT_TRUE(opening.Clip);
    ASSERT_TRUE(closing.Clip);
    EXPECT_EQ(opening.Clip->name(), "DoorOpening");
    EXPECT_EQ(closing.Clip->name(), "DoorClosing");
    // Effects are short, with a clear attack.
    EXPECT_LT(opening.Clip->length(), 0.6f);
    EXPECT_LT(closing.Clip->length(), 0.6f);
    // Each user keeps its own copy, remembering its own controller.
    SoundFxData mine = opening;
    // The copy gets the controller while the loaded asset's own stays null, so users of the same
    // asset do not overwrite each other's.
    SoundFxController* c = mine.Play();
    EXPECT_EQ(mine.controller(), c);
    EXPECT_EQ(opening.controller(), nullptr);
}

} // namespace
} // namespace game
