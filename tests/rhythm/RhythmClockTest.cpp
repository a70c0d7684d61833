#include "MusicPlayerTestSupport.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/clock/MusicRhythmHandler.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

using namespace rhythmtest;

class MusicRhythmHandlerTest : public MusicPlayerTest {
protected:
    void SetUp() override {
        MusicPlayerTest::SetUp();
        player = MakeDoublePlayer();
        player->SetDspClock(FakeDsp());
        player->Init(SteadyTrack("Tracks/Steady", 1.0), &listener, false);
    }
    /// The music prepared with DSP time 0 as music time 0, so the clock reads the DSP time as a float.
    void Prepare() {
        Frames(1);
        fakeDsp = 0.0;
        player->PrepareMusic(false);
    }
    DoubleSourceAudioManager* player = nullptr;
};

TEST_F(MusicRhythmHandlerTest, NextBeatDelayIsTheTimeLeftOnlyEarlyInTheBeat) {
    MusicRhythmHandler clock(player, 0.5f);
    EXPECT_EQ(clock.GetRhythmElapsedTime(), -1.0f); // no clip yet
    EXPECT_EQ(clock.GetNextBeatDelay(), 0.5f);      // repeat(-1, 0.5) is 0
    Prepare();
    struct Case {
        double clock;
        float delay;
    };
    const Case cases[] = {
        {10.05, 0.45f}, // phase 0.05: the time to the next beat
        {10.2, 0.5f},   // phase 0.2: one whole beat from now
        {10.0, 0.5f},   // on the beat: exactly one beat
        {0.0, 0.5f},
        {10.1, 0.5f}, // 10.1 in float is a hair past 10.1: phase above 0.1 (in double it would be 0.4)
        {static_cast<double>(0.1f), 0.5f}, // a phase of 0.1f is above 0.1 once compared in double
        {10.09, 0.41f},
        {7.49, 0.5f},
    };
    for (const Case& c : cases) {
        fakeDsp = c.clock;
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(clock.GetRhythmElapsedTime(), static_cast<float>(c.clock));
        EXPECT_NEAR(clock.GetNextBeatDelay(), c.delay, 2e-6f);
        EXPECT_EQ(clock.GenerateNextBeatDelay(), clock.GetNextBeatDelay()); // nothing advances
    }
}

TEST_F(MusicRhythmHandlerTest, FollowsThePlayersPause) {
    MusicRhythmHandler clock(player, 0.5f);
    Prepare();
    fakeDsp = 12.5;
    player->Pause();
    fakeDsp = 15.5;
    EXPECT_EQ(clock.GetRhythmElapsedTime(), 12.5f);
    player->Resume();
    fakeDsp = 15.55;
    EXPECT_NEAR(clock.GetRhythmElapsedTime(), 12.55f, 1e-5f);
    EXPECT_NEAR(clock.GetNextBeatDelay(), 0.45f, 1e-5f);
}

TEST(MetronomeRhythmHandlerTest, StartsAfterItsDelayAndAdvancesOnlyWhenAsked) {
    float now = 3.0f;
    MetronomeRhythmHandler clock([&] { return now; });
    clock.Start(120, 1.0f);
    EXPECT_EQ(clock.BeatDuration, 0.5f);
    EXPECT_EQ(clock.GetRhythmElapsedTime(), -1.0f); // negative until the delay has passed
    EXPECT_EQ(clock.GetNextBeatDelay(), 1.0f);
    now = 4.25f;
    EXPECT_EQ(clock.GetRhythmElapsedTime(), 0.25f);
    EXPECT_EQ(clock.GetNextBeatDelay(), -0.25f); // that beat has passed and nothing moved it
    EXPECT_EQ(clock.GenerateNextBeatDelay(), 0.25f);
    EXPECT_EQ(clock.GenerateNextBeatDelay(), 0.75f);
    EXPECT_EQ(clock.NextBeatTime(), 5.0f);
}

TEST(MetronomeRhythmHandlerTest, PauseMovesTheClockAndTheNextBeatByThePause) {
    float now = 10.0f;
    MetronomeRhythmHandler clock([&] { return now; });
    clock.Start(90, 0.0f);
    now = 10.5f;
    const float delay = clock.GetNextBeatDelay();
    const float elapsed = clock.GetRhythmElapsedTime();
    clock.Pause();
    now = 13.5f; // 3 s paused
    clock.Resume();
    EXPECT_EQ(clock.GetNextBeatDelay(), delay);
    EXPECT_EQ(clock.GetRhythmElapsedTime(), elapsed);
    EXPECT_EQ(clock.InitialTime(), 13.0f);
    EXPECT_EQ(clock.NextBeatTime(), 13.0f);
}

TEST(MetronomeRhythmHandlerTest, ResumeWithoutAPauseAndASecondPauseChangeNothing) {
    float now = 10.0f;
    MetronomeRhythmHandler clock([&] { return now; });
    clock.Start(90, 0.0f);
    now = 10.5f;
    clock.Resume();
    EXPECT_EQ(clock.InitialTime(), 10.0f);
    clock.Pause();
    now = 11.0f;
    clock.Pause(); // still paused since 10.5
    now = 12.5f;
    clock.Resume();
    EXPECT_EQ(clock.InitialTime(), 12.0f);
}

TEST(MetronomeRhythmHandlerTest, ResetTimeRestartsTheClockButKeepsTheNextBeat) {
    float now = 2.0f;
    MetronomeRhythmHandler clock([&] { return now; });
    clock.Start(60, 0.5f);
    now = 5.0f;
    clock.ResetTime();
    EXPECT_EQ(clock.GetRhythmElapsedTime(), 0.0f);
    EXPECT_EQ(clock.NextBeatTime(), 2.5f);
}

TEST(MetronomeRhythmHandlerTest, RunsOnTheFrameClockByDefault) {
    testing::TestEngine engine;
    MetronomeRhythmHandler clock;
    clock.Start(120, 0.0f);
    engine.Tick(30);
    EXPECT_NEAR(clock.GetRhythmElapsedTime(), 0.5f, 1e-5f);
    engine->SetTimeScale(0.0f);
    engine.Tick(30);
    EXPECT_NEAR(clock.GetRhythmElapsedTime(), 0.5f, 1e-5f); // the frame clock stood still
}

} // namespace
} // namespace game
