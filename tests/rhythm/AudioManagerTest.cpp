#include "MusicPlayerTestSupport.h"
#include "engine/audio/AudioChorusFilter.h"
#include "engine/audio/AudioEchoFilter.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/core/Time.h"
#include "frame/core/TimeHelper.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace game {
namespace {

using namespace rhythmtest;

class AudioManagerTest : public MusicPlayerTest {};

TEST_F(AudioManagerTest, ClockReadsMinusOneUntilPreparedThenWhatTheTrackHasPlayed) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Steady", 5.0), &listener, false);
    EXPECT_EQ(p->GetElapsedTime(), -1.0f);
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    Frames(1); // the load finishes at the end of this frame
    EXPECT_EQ(p->GetElapsedTime(), -1.0f);

    float atRestart = -2.0f;
    listener.onStarted = [&] { atRestart = p->GetElapsedTime(); };
    Frames(1); // prepared: scheduled at DSP now and heard from this frame's sound on
    EXPECT_EQ(p->GetCurrentState(), AudioManager::State::PLAY);
    EXPECT_EQ(listener.started, 0);
    EXPECT_NEAR(p->GetElapsedTime(), kFrame, 1e-6); // small and positive
    Frames(1); // the watcher sees the music playing a frame after its first sample: no lag for that
    EXPECT_EQ(listener.started, 1);
    EXPECT_NEAR(atRestart, kFrame, 1e-6);
    EXPECT_NEAR(p->GetElapsedTime(), 2.0 * kFrame, 1e-6);
    Frames(59);
    EXPECT_NEAR(p->GetElapsedTime(), 61.0f / 60.0f, 1e-5);
    EXPECT_NEAR(p->GetElapsedTime(), p->GetAudioSource()->time(), 1e-5) << "the track's own position";
}

TEST_F(AudioManagerTest, ScheduledStartLandsOnTheExactSample) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Steady", 2.0), &listener, false);
    Frames(7); // loaded, and the DSP clock away from 0
    recorded.clear();
    const int64_t mixed = audio->FramesMixed();
    // DSP now read between two blocks, 123 frames into the next one.
    fakeDsp = static_cast<double>(mixed + 123) / kRate;
    p->SetDspClock(FakeDsp());
    p->StartRoutine(p->LoadPrepareAndStartMusic(false)); // the load is done: prepared at once
    EXPECT_EQ(p->StartTime(), fakeDsp);
    Frames(1);
    EXPECT_EQ(FirstNonZero(), 123);
    EXPECT_FLOAT_EQ(Out(123), 0.25f);
    EXPECT_FLOAT_EQ(Out(kFrameSamples - 1), 0.25f);
}

TEST_F(AudioManagerTest, MetronomeClickPlaysAtDspNowWithTheMusicVolume) {
    // A click of our own, searched before the shipped one.
    WriteTrack(AudioManager::BAGUETTE_METRONOME, std::vector<float>(480, 0.5f));
    Options().MusicVolume = 0.5f;
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(&listener);
    Frames(5);
    p->ConfigureForBaguetteMetronome();
    engine::AudioSource* click = p->GetSecondaryAudioSource();
    ASSERT_TRUE(click->clip());
    EXPECT_EQ(click->clip()->name(), AudioManager::BAGUETTE_METRONOME);
    EXPECT_FLOAT_EQ(click->volume(), 0.5f);
    EXPECT_FALSE(click->mute());
    recorded.clear();
    const auto now = static_cast<long>(audio->FramesMixed());
    p->PlayMetronomeBeat();
    Frames(1);
    EXPECT_EQ(FirstNonZero(), 0);
    EXPECT_FLOAT_EQ(Out(0), 0.25f);
    EXPECT_EQ(Out(480), 0.0f); // one click, 10 ms long
    (void)now;
}

TEST_F(AudioManagerTest, PauseAtTwelveAndAHalfSecondsAndResumeThreeSecondsLater) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->SetDspClock(FakeDsp());
    p->Init(SteadyTrack("Tracks/Steady", 1.0), &listener, false);
    Frames(1);
    fakeDsp = 100.0;
    p->PrepareMusic(false);
    struct Step {
        double dsp;
        enum { READ, PAUSE, RESUME } action;
        float clock;
    };
    const Step steps[] = {
        {100.0, Step::READ, 0.0f},  {105.25, Step::READ, 5.25f}, {112.5, Step::PAUSE, 12.5f},
        {113.0, Step::READ, 12.5f}, {115.5, Step::READ, 12.5f},  {115.5, Step::RESUME, 12.5f},
        {116.0, Step::READ, 13.0f}, {130.5, Step::READ, 27.5f},
    };
    for (const Step& s : steps) {
        fakeDsp = s.dsp;
        if (s.action == Step::PAUSE)
            p->Pause();
        if (s.action == Step::RESUME)
            p->Resume();
        SCOPED_TRACE(s.dsp);
        EXPECT_EQ(p->GetElapsedTime(), s.clock);
    }
    EXPECT_EQ(p->PauseTime(), 0.0);
    EXPECT_EQ(p->StartTime(), 103.0);
}

TEST_F(AudioManagerTest, PausedMusicHoldsItsPlaceAndGoesOnAtTheResumeSample) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Steady", 10.0), &listener, false);
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    Frames(63);
    p->Pause();
    EXPECT_EQ(p->GetCurrentState(), AudioManager::State::PAUSE);
    Frames(1);
    const float clockAtPause = p->GetElapsedTime();
    const int heldAt = p->GetAudioSource()->timeSamples();
    Frames(180);
    EXPECT_EQ(p->GetElapsedTime(), clockAtPause);
    EXPECT_EQ(p->GetAudioSource()->timeSamples(), heldAt);
    EXPECT_FALSE(p->IsPlaying());
    recorded.clear();
    const auto resumeSample = static_cast<long>(audio->FramesMixed());
    p->Resume();
    EXPECT_EQ(p->GetElapsedTime(), clockAtPause);
    Frames(1);
    EXPECT_EQ(FirstNonZero(), 0); // heard again from the resume's sample
    EXPECT_EQ(p->GetAudioSource()->timeSamples(), heldAt + kFrameSamples);
    EXPECT_NEAR(p->GetElapsedTime(), clockAtPause + kFrame, 1e-5);
    (void)resumeSample;
}

TEST_F(AudioManagerTest, TrackTimerTakesTheClipLengthRoundedHalvesToEven) {
    struct Case {
        double seconds;
        int duration;
    };
    for (const Case c : {Case{95.5, 96}, Case{94.5, 94}, Case{2.5, 2}, Case{3.4, 3}}) {
        SCOPED_TRACE(c.seconds);
        DoubleSourceAudioManager* p = MakeDoublePlayer();
        p->Init(SteadyTrack("Tracks/Long" + std::to_string(c.duration), c.seconds), &listener, false);
        p->StartRoutine(p->LoadPrepareAndStartMusic(false));
        Frames(2);
        ASSERT_TRUE(p->GetAudioSource()->clip());
        EXPECT_EQ(p->TrackDuration(), c.duration);
        ASSERT_NE(p->GetTimeHelper(), nullptr);
        EXPECT_EQ(p->GetTimeHelper()->GetDuration(), static_cast<float>(c.duration));
        p->Stop();
    }
}

TEST_F(AudioManagerTest, EndlessMusicLoopsPastItsLengthAndTheTimerStillFinishes) {
    audio->SetOutputTap({});
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Short", 2.5), &listener, false);
    p->ConfigureForPlayingMusic(true);
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    Frames(3);
    EXPECT_TRUE(p->GetAudioSource()->loop());
    EXPECT_EQ(p->TrackDuration(), 2);
    Frames(60 * 5);
    EXPECT_EQ(listener.seconds, 2);
    EXPECT_EQ(listener.finished, 1);
    ASSERT_EQ(listener.secondsAt.size(), 2u);
    EXPECT_NEAR(listener.secondsAt[0], 1.0f, 0.02f);
    EXPECT_NEAR(listener.secondsAt[1], 2.0f, 0.02f);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->GetCurrentState(), AudioManager::State::PLAY);
    EXPECT_LT(p->GetAudioSource()->timeSamples(), static_cast<int>(2.5 * kRate));
    EXPECT_GT(p->GetElapsedTime(), 5.0f);
}

TEST_F(AudioManagerTest, ATrackThatEndsTurnsTheStateToStopAndTheClockCountsOn) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Second", 1.0), &listener, false);
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    Frames(30);
    EXPECT_EQ(p->GetCurrentState(), AudioManager::State::PLAY);
    Frames(60);
    EXPECT_EQ(p->GetCurrentState(), AudioManager::State::STOP);
    EXPECT_FALSE(p->IsPlaying());
    // Prepared in the second frame: 89 frames since its first sample.
    EXPECT_NEAR(p->GetElapsedTime(), 89.0f / 60.0f, 1e-4);
}

// A level lasts its own length, whatever its music: a track that ends before it is followed by
// silence to it, with a warning, and the seconds go on to the level's end. A track as long as its
// level, or longer, plays as it is, and nothing is said of it. A track shorter than a frame has ended
// before any frame sees it playing: it has started all the same, at every frame rate.
TEST_F(AudioManagerTest, ATrackShorterThanItsLevelIsFollowedBySilenceToTheLevelsLength) {
    struct Case {
        const char* track;
        double seconds; // what the track holds
        int levelLength;
        int duration; // the seconds the level's timer counts
        int warnings;
        int fps = 60;
        double claimed = 0.0; // a cut file: the seconds its header claims, above what it holds
    };
    for (const Case c : {Case{"Tracks/Short", 2.0, 4, 4, 1}, Case{"Tracks/AsLong", 2.0, 2, 2, 0},
                         Case{"Tracks/Longer", 3.0, 2, 3, 0}, Case{"Tracks/Blip20", 0.03, 2, 2, 1, 20},
                         Case{"Tracks/Blip60", 0.01, 2, 2, 1, 60}, Case{"Tracks/Blip100", 0.01, 2, 2, 1, 100},
                         Case{"Tracks/Cut", 0.005, 2, 2, 1, 60, 2.0}}) {
        SCOPED_TRACE(c.track);
        testing::LogCapture log;
        listener = CountingListener{};
        recorded.clear();
        frameStep = 1.0f / static_cast<float>(c.fps);
        DoubleSourceAudioManager* p = MakeDoublePlayer();
        if (c.claimed > 0.0) {
            SteadyTrack(c.track, c.claimed);
            std::filesystem::resize_file(root / "content" / (std::string(c.track) + ".wav"),
                                         44 + 2 * static_cast<uintmax_t>(std::llround(c.seconds * kRate)));
        } else {
            SteadyTrack(c.track, c.seconds);
        }
        p->Init(c.track, &listener, false);
        p->SetLevelLength(c.levelLength);
        p->StartRoutine(p->LoadPrepareAndStartMusic(false));
        const int frames = 5 * c.fps;
        Frames(frames);
        EXPECT_EQ(listener.started, 1);
        // Prepared in the second frame, heard from its first sample on: the clock keeps to that.
        EXPECT_NEAR(p->GetElapsedTime(), static_cast<float>(frames - 1) * frameStep, 1e-4f);
        EXPECT_EQ(p->TrackDuration(), c.duration);
        EXPECT_EQ(listener.seconds, c.duration);
        EXPECT_EQ(listener.finished, 1);
        ASSERT_EQ(listener.secondsAt.size(), static_cast<size_t>(c.duration));
        EXPECT_NEAR(listener.secondsAt.back(), static_cast<float>(c.duration), std::max(0.02f, frameStep));
        EXPECT_NE(FirstNonZero(), -1) << "the track was heard";
        EXPECT_EQ(FirstNonZero(static_cast<size_t>((c.seconds + 0.2) * kRate)), -1)
            << "silence after the track";
        EXPECT_EQ(log.Count("less than its level's"), c.warnings);
        if (c.warnings > 0) {
            EXPECT_EQ(log.Count(std::string(c.track) + " lasts " +
                                std::to_string(static_cast<int>(c.seconds)) + " s, less than its level's " +
                                std::to_string(c.levelLength) + " s"),
                      1);
        }
        p->Stop();
        engine::Destroy(&p->gameObject());
    }
}

// A track that gives nothing to play (no samples, or no file) plays as silence of the level's
// length, however long, and the level's clock runs on it. An endless level, which has no length,
// loops its silence for as long as it plays.
TEST_F(AudioManagerTest, ATrackWithNothingToPlayGivesSilenceOfTheLevelsLength) {
    struct Case {
        const char* name;
        const char* track;
        bool written; // a valid file of no samples; otherwise none at all
        int length;
        int duration; // the seconds the track timer counts
        bool endless = false;
    };
    audio->SetOutputTap({});
    for (const Case c :
         {Case{"no samples", "Tracks/Empty", true, 3, 3}, Case{"no file", "Tracks/Nowhere", false, 3, 3},
          Case{"no file, absurd length", "Tracks/Nowhere", false, std::numeric_limits<int>::max(),
               std::numeric_limits<int>::max()},
          // The timer of an endless level counts its looped clip's own length: the silence's second.
          Case{"no file, endless level", "Tracks/Nowhere", false, 0, 1, true}}) {
        SCOPED_TRACE(c.name);
        testing::LogCapture log;
        listener = CountingListener{};
        if (c.written)
            WriteTrack(c.track, {});
        DoubleSourceAudioManager* p = MakeDoublePlayer();
        p->Init(c.track, &listener, false);
        p->SetLevelLength(c.length);
        p->ConfigureForPlayingMusic(c.endless);
        p->StartRoutine(p->LoadPrepareAndStartMusic(false));
        Frames(60 * 4);
        ASSERT_TRUE(p->GetAudioSource()->clip());
        EXPECT_EQ(p->TrackDuration(), c.duration);
        EXPECT_EQ(listener.started, 1);
        EXPECT_GT(p->GetElapsedTime(), 3.5f);
        EXPECT_TRUE(p->IsPlaying()) << "the silence runs on to the level's end";
        EXPECT_EQ(listener.finished, c.duration <= 3 ? 1 : 0);
        EXPECT_EQ(log.Count(std::string(c.track) + " cannot be played"), 1);
        EXPECT_EQ(log.Count("less than its level's"), 0) << "music that cannot be read is not short music";
        p->Stop();
        engine::Destroy(&p->gameObject());
    }
}

// A pause and a resume hold the track where it was: one paused before the track's end plays its
// rest, one paused after it (in the silence to the level's end) plays nothing of it again, and the
// level's seconds go on to its end either way.
TEST_F(AudioManagerTest, AResumeAfterTheTrackHasEndedPlaysNothingOfItAgain) {
    struct Case {
        const char* name;
        int framesBeforePause; // the track is prepared in the second frame
        long heardAfterResume; // output frames of the track
    };
    for (const Case c : {Case{"before its end", 31, kRate / 2}, Case{"after its end", 91, 0}}) {
        SCOPED_TRACE(c.name);
        listener = CountingListener{};
        DoubleSourceAudioManager* p = MakeDoublePlayer();
        p->Init(SteadyTrack("Tracks/Second", 1.0), &listener, false);
        p->SetLevelLength(3);
        p->StartRoutine(p->LoadPrepareAndStartMusic(false));
        Frames(c.framesBeforePause);
        p->Pause();
        Frames(30);
        const float clockAtPause = p->GetElapsedTime();
        recorded.clear();
        p->Resume();
        Frames(180);
        long heard = 0;
        for (size_t i = 0; i < RecordedFrames(); ++i)
            heard += Out(i) != 0.0f ? 1 : 0;
        EXPECT_EQ(heard, c.heardAfterResume);
        EXPECT_NEAR(p->GetElapsedTime(), clockAtPause + 3.0f, 1e-4f);
        EXPECT_EQ(p->GetCurrentState(), AudioManager::State::STOP);
        EXPECT_EQ(listener.seconds, 3);
        EXPECT_EQ(listener.finished, 1);
        p->Stop();
        engine::Destroy(&p->gameObject());
    }
}

// The silence that stands for a level's unreadable music runs on however long a frame lasts: a
// frame of a second and a half between its start and the next look at it still finds it playing,
// the clock reads what it has played, its loops included, and the level's seconds go on to its end.
TEST_F(AudioManagerTest, SilenceInPlaceOfUnreadableMusicOutlastsALongFrame) {
    audio->SetOutputTap({});
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init("Tracks/Nowhere", &listener, false);
    p->SetLevelLength(3);
    // No file is known at once: the silence starts now, and the frame mixes a second and a half of
    // sound before the next one looks.
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    engine->Tick(1.5f);
    Frames(1);
    ASSERT_EQ(listener.started, 1)
        << "the silence ended before it was seen playing: the level waits for ever";
    EXPECT_NEAR(p->GetElapsedTime(), 1.5f + kFrame, 1e-4f) << "the clock lost the silence's first loop";
    Frames(60 * 3 + 30); // the level's 3 s from the moment it was seen playing
    EXPECT_EQ(listener.seconds, 3);
    EXPECT_EQ(listener.finished, 1);
}

// Music of no level (the calibration's loop, the menus') that cannot be read keeps the player's
// behaviour: nothing plays and the music never starts; no silence stands in for it.
TEST_F(AudioManagerTest, MusicWithoutALevelLengthThatCannotBeReadPlaysNoSilence) {
    struct Case {
        const char* name;
        const char* track;
        bool written; // a valid file of no samples; otherwise none at all
    };
    audio->SetOutputTap({});
    for (const Case c :
         {Case{"no samples", "Tracks/Empty", true}, Case{"no file", "Tracks/Nowhere", false}}) {
        SCOPED_TRACE(c.name);
        testing::LogCapture log;
        listener = CountingListener{};
        if (c.written)
            WriteTrack(c.track, {});
        DoubleSourceAudioManager* p = MakeDoublePlayer();
        p->Init(c.track, &listener, false);
        p->StartRoutine(p->LoadPrepareAndStartMusic(true)); // looped, as the calibration plays it
        Frames(120);
        EXPECT_EQ(listener.started, 0);
        EXPECT_FALSE(p->HasMusicStarted());
        EXPECT_EQ(log.Count("silence"), 0);
        p->Stop();
        engine::Destroy(&p->gameObject());
    }
}

TEST_F(AudioManagerTest, OneSourcePlayerWithoutListenerCountsFromTheScheduledStart) {
    SingleSourceAudioManager* single = MakeSinglePlayer();
    single->Init(SteadyTrack("Tracks/Steady", 5.0));
    DoubleSourceAudioManager* level = MakeDoublePlayer();
    level->Init("Tracks/Steady", &listener, false);
    single->StartRoutine(single->LoadPrepareAndStartMusic(true));
    level->StartRoutine(level->LoadPrepareAndStartMusic(false));
    Frames(2);
    const double scheduled = single->StartTime();
    Frames(60);
    EXPECT_EQ(listener.started, 1);
    EXPECT_EQ(single->StartTime(), scheduled); // never restarted
    EXPECT_NEAR(single->GetElapsedTime(), 61.0f / 60.0f, 1e-5);
    // Restarted when seen playing, on the samples both have played.
    EXPECT_NEAR(level->GetElapsedTime(), 61.0f / 60.0f, 1e-5);
}

TEST_F(AudioManagerTest, EachEffectPutsItsFilterWithItsOwnSettings) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    engine::GameObject& owner = p->gameObject();

    p->ApplySoundEffect(SoundEffect::LOWPASS, 1.0f);
    auto* lowPass = owner.GetComponent<engine::AudioLowPassFilter>();
    ASSERT_NE(lowPass, nullptr);
    EXPECT_EQ(p->CurrentSoundEffect(), lowPass);
    EXPECT_FLOAT_EQ(lowPass->cutoffFrequency(), 800.0f);
    EXPECT_FLOAT_EQ(lowPass->lowpassResonanceQ(), 1.0f);

    p->ApplySoundEffect(SoundEffect::HIGHPASS, 1.0f);
    auto* highPass = owner.GetComponent<engine::AudioHighPassFilter>();
    ASSERT_NE(highPass, nullptr);
    EXPECT_FLOAT_EQ(highPass->cutoffFrequency(), 1000.0f);
    EXPECT_FLOAT_EQ(highPass->highpassResonanceQ(), 6.0f);

    p->ApplySoundEffect(SoundEffect::ECHO, 1.0f);
    auto* echo = owner.GetComponent<engine::AudioEchoFilter>();
    ASSERT_NE(echo, nullptr);
    EXPECT_FLOAT_EQ(echo->delay(), 100.0f);
    EXPECT_FLOAT_EQ(echo->decayRatio(), 0.7f);
    EXPECT_FLOAT_EQ(echo->wetMix(), 0.8f);
    EXPECT_FLOAT_EQ(echo->dryMix(), 0.8f);

    p->ApplySoundEffect(SoundEffect::REVERB, 1.0f);
    auto* reverb = owner.GetComponent<engine::AudioReverbFilter>();
    ASSERT_NE(reverb, nullptr);
    EXPECT_FLOAT_EQ(reverb->dryLevel(), -6000.0f);
    EXPECT_FLOAT_EQ(reverb->room(), 0.0f);
    EXPECT_FLOAT_EQ(reverb->roomHF(), 0.0f);
    EXPECT_FLOAT_EQ(reverb->roomLF(), 0.0f);
    EXPECT_FLOAT_EQ(reverb->decayTime(), 2.0f);
    EXPECT_FLOAT_EQ(reverb->decayHFRatio(), 1.0f);
    EXPECT_FLOAT_EQ(reverb->reflectionsLevel(), -1000.0f);
    EXPECT_FLOAT_EQ(reverb->reflectionsDelay(), 0.0f);
    EXPECT_FLOAT_EQ(reverb->reverbLevel(), 500.0f);
    EXPECT_FLOAT_EQ(reverb->reverbDelay(), 0.0f);
    EXPECT_FLOAT_EQ(reverb->hfReference(), 5000.0f);
    EXPECT_FLOAT_EQ(reverb->lfReference(), 250.0f);
    EXPECT_FLOAT_EQ(reverb->diffusion(), 100.0f);
    EXPECT_FLOAT_EQ(reverb->density(), 20.0f);

    p->ApplySoundEffect(SoundEffect::CHORUS, 1.0f);
    auto* chorus = owner.GetComponent<engine::AudioChorusFilter>();
    ASSERT_NE(chorus, nullptr);
    EXPECT_FLOAT_EQ(chorus->dryMix(), 0.8f);
    EXPECT_FLOAT_EQ(chorus->wetMix1(), 0.8f);
    EXPECT_FLOAT_EQ(chorus->wetMix2(), 0.8f);
    EXPECT_FLOAT_EQ(chorus->wetMix3(), 0.8f);
    EXPECT_FLOAT_EQ(chorus->delay(), 80.0f);
    EXPECT_FLOAT_EQ(chorus->rate(), 0.8f);
    EXPECT_FLOAT_EQ(chorus->depth(), 0.8f);
    Frames(1); // at the end of the frame the chorus deepens
    EXPECT_FLOAT_EQ(chorus->depth(), 0.9f);

    const size_t components = owner.components().size();
    p->ApplySoundEffect(SoundEffect::OFFBEAT, 1.0f);
    EXPECT_EQ(owner.components().size(), components);
    EXPECT_EQ(p->CurrentSoundEffect(), chorus);

    Frames(62); // every request's own wait is over
    EXPECT_EQ(owner.GetComponent<engine::AudioFilter>(), nullptr);
    EXPECT_EQ(p->CurrentSoundEffect(), nullptr);
}

TEST_F(AudioManagerTest, OverlappingFiltersAreRemovedEachAtItsOwnTime) {
    audio->SetOutputTap({});
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    engine::GameObject& owner = p->gameObject();
    p->ApplySoundEffect(SoundEffect::REVERB, 8.0f);
    auto* reverb = owner.GetComponent<engine::AudioReverbFilter>();
    Frames(120); // 2 s
    p->ApplySoundEffect(SoundEffect::ECHO, 8.0f);
    auto* echo = owner.GetComponent<engine::AudioEchoFilter>();
    EXPECT_EQ(p->CurrentSoundEffect(), echo);

    struct Check {
        double time;
        bool reverb, echo;
    };
    const Check checks[] = {
        {7.9, true, true}, {8.05, false, true}, {9.9, false, true}, {10.05, false, false}};
    for (const Check& c : checks) {
        while (engine::Time::timeAsDouble() < c.time)
            Frames(1);
        SCOPED_TRACE(c.time);
        EXPECT_EQ(owner.GetComponent<engine::AudioReverbFilter>() != nullptr, c.reverb);
        EXPECT_EQ(owner.GetComponent<engine::AudioEchoFilter>() != nullptr, c.echo);
        // The reverb's removal leaves the echo, the most recent, as the current effect.
        EXPECT_EQ(p->CurrentSoundEffect(), c.echo ? static_cast<engine::AudioFilter*>(echo) : nullptr);
    }
    (void)reverb;
}

TEST_F(AudioManagerTest, FiltersWaitOutThePauseOfTheGame) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->ApplySoundEffect(SoundEffect::LOWPASS, 1.0f);
    Frames(30);
    engine->SetTimeScale(0.0f);
    Frames(120);
    EXPECT_NE(p->gameObject().GetComponent<engine::AudioLowPassFilter>(), nullptr);
    engine->SetTimeScale(1.0f);
    Frames(32);
    EXPECT_EQ(p->gameObject().GetComponent<engine::AudioLowPassFilter>(), nullptr);
}

TEST_F(AudioManagerTest, VolumeStepsByATenthWithinZeroAndOne) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    engine::AudioSource* music = p->GetAudioSource();
    p->SetVolumeDown();
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    p->SetVolumeDown();
    p->SetVolumeUp();
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    p->SetVolumeUp();
    p->SetVolumeUp();
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    music->SetVolume(0.05f);
    p->SetVolumeDown();
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    // Without a music source nothing happens.
    p->MainAudioSource = nullptr;
    p->SetVolumeUp();
    EXPECT_EQ(p->GetElapsedTime(), -1.0f);
}

TEST_F(AudioManagerTest, OneSourcePlayerPutsTheClickOnItsMusicSourceAndFadesOut) {
    Options().MusicVolume = 0.8f;
    SingleSourceAudioManager* p = MakeSinglePlayer();
    p->Init(SteadyTrack("Tracks/Steady", 10.0));
    p->StartRoutine(p->LoadPrepareAndStartMusic(true));
    Frames(3);
    ASSERT_TRUE(p->IsPlaying());
    EXPECT_FLOAT_EQ(p->GetAudioSource()->volume(), 0.8f);
    p->Stop(true);
    Frames(30);
    const float halfway = p->GetAudioSource()->volume();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_TRUE(p->IsPlaying());
    Frames(32);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->GetCurrentState(), AudioManager::State::STOP);
    EXPECT_FLOAT_EQ(p->GetAudioSource()->volume(), 0.8f); // put back for the next play

    p->ConfigureForTambourineMetronome();
    ASSERT_TRUE(p->GetAudioSource()->clip());
    EXPECT_EQ(p->GetAudioSource()->clip()->name(), AudioManager::TAMBOURINE_METRONOME);
    EXPECT_EQ(p->GetSecondaryAudioSource(), p->GetAudioSource());
}

TEST_F(AudioManagerTest, EstimatedLatencyIsOneBuffer) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    EXPECT_FLOAT_EQ(p->EstimatedLatency(), 256.0f / 48000.0f);
}

} // namespace
} // namespace game
