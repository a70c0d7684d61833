// The rhythm clocks read at a past instant, and taps stamped at the instant of their touch: before a
// pause reads before the pause, before the clock's start (or within rounding of it) reads its start,
// and a scripted tap carries the instant its clock reached its value.

#include "MusicPlayerTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/clock/MusicRhythmHandler.h"
#include "rhythm/judging/BaseRhythmicPerformanceTracker.h"
#include "rhythm/judging/BeatTapsRecorder.h"
#include "rhythm/judging/IBeatTapsRecorderListener.h"

namespace game {
namespace {

using namespace rhythmtest;

class TapInstantTest : public MusicPlayerTest {};

TEST_F(TapInstantTest, TheMusicClockReadsAtAPastInstantWhatItShowedThen) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Steady", 10.0), &listener, false);
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    Frames(30);
    ASSERT_EQ(listener.started, 1);
    const double now = engine->InstantNow();
    const float running = p->GetElapsedTime();
    ASSERT_GT(running, 0.1f);
    EXPECT_NEAR(p->GetElapsedTimeAt(now), running, 1e-5);
    EXPECT_NEAR(p->GetElapsedTimeAt(now - 0.005), running - 0.005f, 1e-4) << "within the last frame";

    Frames(5);
    p->Pause();
    const double pauseInstant = engine->InstantNow();
    const float atPause = p->GetElapsedTime();
    Frames(20);
    EXPECT_EQ(p->GetElapsedTimeAt(engine->InstantNow()), atPause) << "during the pause";
    p->Resume();
    Frames(10);
    // After the resume the clock has moved its start, yet a past instant reads as it did then.
    EXPECT_NEAR(p->GetElapsedTimeAt(pauseInstant - 0.001), atPause - 0.001f, 1e-4) << "before the pause";
    EXPECT_EQ(p->GetElapsedTimeAt(pauseInstant + 0.01), atPause) << "in the paused span";
    EXPECT_EQ(p->GetElapsedTimeAt(-5.0), 0.0f) << "before the clock started: its start";
    EXPECT_EQ(p->GetElapsedTimeAt(engine->InstantNow() + 1.0), p->GetElapsedTime()) << "not yet come: now";
}

TEST_F(TapInstantTest, AnInstantWithinRoundingOfTheMusicsFirstSampleReadsItsZero) {
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Steady", 10.0), &listener, false);
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    Frames(30);
    ASSERT_EQ(listener.started, 1);
    // Headless the DSP clock runs with the instants: the first sample's instant lies as far back as
    // the track has played.
    const double start = engine->InstantNow() - (engine::AudioEngine::Instance().DspTime() - p->StartTime());
    // A script finds that instant again from a single-precision reading, a few nanoseconds to
    // either side: a tap there reads 0, no tap, whichever side it lands.
    for (double off : {-1e-9, 0.0, 1e-9, 5e-6})
        EXPECT_EQ(p->GetElapsedTimeAt(start + off), 0.0f) << "seconds after the start: " << off;
    EXPECT_NEAR(p->GetElapsedTimeAt(start + 1e-4), 1e-4f, 1e-6f) << "a tenth of a millisecond on";
}

TEST_F(TapInstantTest, TheMetronomeReadsThePastFrameClockAndNothingBeforeItsStart) {
    MetronomeRhythmHandler metronome;
    Frames(10);
    const double beforeStart = engine->InstantNow();
    Frames(3);
    metronome.Start(120, 0.0f);
    Frames(12);
    const double now = engine->InstantNow();
    EXPECT_FLOAT_EQ(metronome.GetRhythmElapsedTimeAt(now), metronome.GetRhythmElapsedTime());
    // Half a frame back the frame clock is interpolated, so a touch between two frames reads between them.
    EXPECT_NEAR(metronome.GetRhythmElapsedTimeAt(now - kFrame / 2.0),
                metronome.GetRhythmElapsedTime() - kFrame / 2.0f, 1e-5);
    EXPECT_EQ(metronome.GetRhythmElapsedTimeAt(beforeStart), 0.0f);
}

// Pauses the music when its clock reaches `at`, before the recorder of the same frame runs.
class Pauser : public engine::Component {
public:
    AudioManager* player = nullptr;
    BaseRhythmicPerformanceTracker* tracker = nullptr;
    float at = 0.0f;
    float pausedAt = -1.0f;
    void OnUpdate() override {
        if (pausedAt < 0.0f && player->GetElapsedTime() >= at) {
            tracker->OnPause();
            player->Pause();
            pausedAt = player->GetElapsedTime();
            engine::Time::SetTimeScale(0.0f);
        }
    }
};

struct TapForwarder : IBeatTapsRecorderListener {
    BaseRhythmicPerformanceTracker* tracker = nullptr;
    void OnTapRecorded() override { tracker->HandleTap(); }
};

TEST_F(TapInstantTest, AScriptedTapAMillisecondBeforeThePauseIsStampedBeforeThePause) {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    engine::ScriptedInputSource* script = source.get();
    engine->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    DoubleSourceAudioManager* p = MakeDoublePlayer();
    p->Init(SteadyTrack("Tracks/Steady", 10.0), &listener, false);
    MusicRhythmHandler clock(p, 0.5f);

    engine::GameObject* level = engine::GameObject::Create("Level");
    auto* pauser = level->AddComponent<Pauser>();
    auto* recorder = level->AddComponent<BeatTapsRecorder>();
    auto* tracker = level->AddComponent<BaseRhythmicPerformanceTracker>();
    TapForwarder forwarder;
    forwarder.tracker = tracker;
    recorder->IsRecording = true;
    recorder->AddListener(&forwarder);
    tracker->Configure(0.5f, 0.0f, false, &clock, nullptr);
    pauser->player = p;
    pauser->tracker = tracker;
    pauser->at = 2.0f;

    script->SetClock("music", [p] { return static_cast<double>(p->GetElapsedTime()); });
    // The first on the frame before the pause; the second lands between that frame and the pause's.
    script->Tap(engine::ScriptedInputSource::When::AtClock("music", 1.5),
                engine::ScriptedInputSource::Point::Fraction(0.5f, 0.5f));
    script->Tap(engine::ScriptedInputSource::When::AtClock("music", 1.999),
                engine::ScriptedInputSource::Point::Fraction(0.5f, 0.5f));
    p->StartRoutine(p->LoadPrepareAndStartMusic(false));
    ASSERT_TRUE(FramesUntil([&] { return pauser->pausedAt >= 0.0f; }, 400));
    Frames(2);
    ASSERT_EQ(tracker->RecordedTaps.size(), 2u);
    EXPECT_NEAR(tracker->RecordedTaps[0], 1.5f, 1e-4);
    EXPECT_NEAR(tracker->RecordedTaps[1], 1.999f, 1e-4);
    EXPECT_LT(tracker->RecordedTaps[1], pauser->pausedAt);
    ASSERT_EQ(tracker->PauseTimes.size(), 1u);
    EXPECT_LT(tracker->RecordedTaps[1], tracker->PauseTimes[0]);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TapInstantTest, ATapStampedBeforeTheClockStartedReadsTheStartAndIsNotRecorded) {
    engine::GameObject* level = engine::GameObject::Create("Level");
    auto* tracker = level->AddComponent<BaseRhythmicPerformanceTracker>();
    MetronomeRhythmHandler metronome;
    Frames(5);
    const double earlier = engine->InstantNow() - 10.0; // e.g. a stamp left from an earlier level
    metronome.Start(120, 0.0f);
    tracker->Configure(0.5f, 0.0f, false, &metronome, nullptr);
    Frames(30);
    tracker->HandleTapAt(earlier);
    // Its reading is the clock's start, 0, which stands for no tap: never negative, never older.
    EXPECT_TRUE(tracker->RecordedTaps.empty());
    tracker->HandleTapAt(engine->InstantNow() - kFrame / 2.0);
    ASSERT_EQ(tracker->RecordedTaps.size(), 1u);
    EXPECT_NEAR(tracker->RecordedTaps[0], metronome.GetRhythmElapsedTime() - kFrame / 2.0f, 1e-5);
}

} // namespace
} // namespace game
