// The intern: its tambourine clicks heard in the mixer's output and laid on the metronome's beats
// (across a pause too), the stroke that falls 0.2 s before each beat, the stop that ends the chain,
// the instrument and the moves.

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/cameras/ViewportUtils.h"
#include "rhythm/clock/AbstractRhythmHandler.h"
#include "rhythm/clock/MetronomeRhythmHandler.h"
#include "rhythm/music/DoubleSourceAudioManager.h"
#include "tests/rhythm/InternSceneSupport.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace game::testing {
namespace {

// One beat at the 90 BPM passed to Init, about 0.667 s.
constexpr float BEAT_90 = 60.0f / 90.0f;

/// A rhythm clock whose delays the test sets: both next-beat delays read `delay`.
class FixedDelayRhythmHandler : public AbstractRhythmHandler {
public:
    // Set before the tambourine is started, to place the start at a chosen distance from the next
    // beat.
    float delay = 0.5f;
    float GetRhythmElapsedTime() override { return 0.0f; }
    float GetNextBeatDelay() override { return delay; }
    // Generating a delay uses nothing up here, so the result does not depend on how often or in
    // what order the two delays are asked for.
    float GenerateNextBeatDelay() override { return delay; }
};

// Sound is checked from the mixer's real output. The output tap stores the loudness of each output
// frame, Frame() notes where each game frame's audio begins, and ClickFrameTimes joins the two
// into click times on the game clock. Once clicks matter, tests must advance with Frame or Frames:
// a plain Tick adds sound but no block start, so its clicks would be credited to an earlier frame.
class InternAssistantManagerTest : public InternSceneTest {
protected:
    void SetUp() override {
        InternSceneTest::SetUp();
        AddMainCamera();
        engine::GameObject* music = engine::GameObject::Create("Music");
        player = music->AddComponent<DoubleSourceAudioManager>();
        player->MainAudioSource = music->AddComponent<engine::AudioSource>();
        player->SecondaryAudioSource = music->AddComponent<engine::AudioSource>();
        intern = MakeIntern();
        Tick();
        player->Init(nullptr);
        // Read just before the tap is installed, so that peaks[i] belongs to output frame
        // peaksOrigin + i.
        peaksOrigin = audio->FramesMixed();
        audio->SetOutputTap([this](const float* interleaved, int frames) {
            // Samples come as left and right pairs. Keeping the larger magnitude lets a click in
            // just one channel count.
            for (int i = 0; i < frames; ++i)
                peaks.push_back(std::fmax(std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1])));
        });
        // The clicks load in the background.
        ASSERT_TRUE(TickUntil([this] { return MetronomeClipsLoaded(); }, 5.0f));
    }

    bool MetronomeClipsLoaded() {
        // Repeated on every poll, since the clip reaches the secondary source only through a
        // configure call made after it has loaded.
        player->ConfigureForTambourineMetronome();
        return player->GetSecondaryAudioSource()->clip() != nullptr;
    }

    /// One frame, remembering where its audio block starts and the frame clock it ran with.
    void Frame() {
        // Taken before the tick, when the mixed count is the first output frame this tick will
        // produce. The clock is read after the tick, which moves it. Swapping the two would credit
        // clicks to the wrong frame.
        blockStarts.push_back(audio->FramesMixed());
        engine->Tick(FRAME);
        frameTimes.push_back(engine::Time::time());
    }
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i)
            Frame();
    }

    /// Frame-clock times of the frames in which a click starts in the output: a sample above the
    /// threshold after at least 0.1 s of near silence.
    std::vector<float> ClickFrameTimes() const {
        std::vector<float> clicks;
        // Counted in output frames: 0.1 s at 48000 a second.
        const int64_t quiet = 4800;
        // Starting this far back lets a click in the very first output frame count, as 0 - (-4800)
        // reaches the limit.
        int64_t lastLoud = -quiet;
        for (int64_t i = 0; i < static_cast<int64_t>(peaks.size()); ++i) {
            if (peaks[static_cast<size_t>(i)] < 0.05f)
                continue;
            // The gap runs from the last loud sample, not from the last click, so a click that
            // rings on counts once. Loud samples at 10000, 12000 and 42000 give two clicks, at
            // 10000 and 42000.
            if (i - lastLoud >= quiet) {
                // The frame whose block holds this sample.
                for (size_t f = blockStarts.size(); f-- > 0;)
                    if (blockStarts[f] <= peaksOrigin + i) {
                        // The search runs from the newest block back and takes the first that
                        // starts at or before the sample: with blocks at 0, 800 and 1600, sample
                        // 1000 belongs to the second. A sound from before the first Frame()
                        // matches no block and is dropped.
                        clicks.push_back(frameTimes[f]);
                        break;
                    }
            }
            // Moved on by every loud sample, including those that start no click.
            lastLoud = i;
        }
        return clicks;
    }

    /// In the first frame at or after the expected time (routines resume on the frame that reaches it).
    static void ExpectInTheFrameAfter(float actual, float expected, const char* what) {
        // The window is one-sided: early is wrong, late by up to a frame is expected. The 1e-4
        // allows for rounding in the summed frame times.
        EXPECT_GE(actual, expected - 1e-4f) << what;
        EXPECT_LT(actual, expected + FRAME + 1e-4f) << what;
    }

    /// Every click falls in the first frame at or after a beat of the grid, beats 1, 2, ... in turn.
    static void ExpectOnTheGrid(const std::vector<float>& clicks, float origin, float beat) {
        // An empty list passes without a single check, so callers first assert how many clicks
        // there are.
        for (size_t n = 0; n < clicks.size(); ++n) {
            // Each beat is worked out from the origin, not from the click before, so a chain that
            // slips a little every beat fails at a later click. At 90 BPM click 0 is due 0.667 s
            // after the origin and click 2 at 2.0 s.
            const float beatTime = origin + static_cast<float>(n + 1) * beat;
            EXPECT_GE(clicks[n], beatTime - 1e-4f) << "click " << n;
            EXPECT_LT(clicks[n], beatTime + FRAME + 1e-4f) << "click " << n;
        }
    }

    engine::Armature* Body() { return intern->GetAnimation()->GetArmature(); }

    DoubleSourceAudioManager* player = nullptr;
    InternAssistantManager* intern = nullptr;
    // Handed to Init by pointer. As a member it lives through the whole test, and each test starts
    // with a new one.
    MetronomeRhythmHandler metronome;
    /// Loudest channel of each output frame since the set-up, the first at output frame peaksOrigin.
    std::vector<float> peaks;
    int64_t peaksOrigin = 0;
    // Filled together with `frameTimes` by Frame(), so the same index means the same game frame in
    // both.
    std::vector<int64_t> blockStarts;
    std::vector<float> frameTimes;
};

TEST_F(InternAssistantManagerTest, TambourineClicksFallOnTheMetronomesBeatsAcrossAPause) {
    intern->Init(&metronome, player, 90);
    intern->StartPlayingTambourin(false, {});
    const float origin = metronome.InitialTime();
    EXPECT_FLOAT_EQ(metronome.BeatDuration, BEAT_90);
    // Ends between beats 3 and 4, so a frame more or less cannot change the count.
    Frames(3.4f * BEAT_90);
    ASSERT_EQ(ClickFrameTimes().size(), 3u);

    // The level's pause: the game clock stops and the metronome pauses with it.
    engine->SetTimeScale(0.0f);
    // Both clocks have to stop: the time scale holds the game clock and the frame times recorded
    // from it, and this holds the metronome. That is why the origin from before the pause still
    // fits the clicks after it.
    metronome.Pause();
    const size_t before = ClickFrameTimes().size();
    // More than two beats of real frames, enough for a chain that ignored the pause to click.
    Frames(1.5f);
    EXPECT_EQ(ClickFrameTimes().size(), before) << "no click while paused";
    metronome.Resume();
    engine->SetTimeScale(1.0f);
    Frames(4.2f * BEAT_90);

    const std::vector<float> clicks = ClickFrameTimes();
    // 3.4 beats before the pause and 4.2 after it make 7.6 beats of game time, so beats 1 to 7
    // have sounded.
    ASSERT_EQ(clicks.size(), 7u);
    ExpectOnTheGrid(clicks, origin, BEAT_90);
    // The click after the pause came the pause's length later on the mixer's clock: the grid did
    // not slip, it waited.
}

TEST_F(InternAssistantManagerTest, StrokeStarts0Point2BeforeTheFirstBeatAndFallsOnEveryBeat) {
    intern->Init(&metronome, player, 90);
    float callbackAt = -1.0f;
    std::vector<float> strokeEnds;
    Body()->AddEventListener(engine::ArmatureEvent::LOOP_COMPLETE, [&](const engine::ArmatureEvent& e) {
        // Other looping animations, such as the idle, may raise this event too, so only the
        // stroke's loops are kept.
        if (e.animationName == InternAssistantAnimation::ANIM_RHYTHM)
            strokeEnds.push_back(engine::Time::time());
    });
    const float start = engine::Time::time();
    intern->StartPlayingTambourin(true, [&] { callbackAt = engine::Time::time(); });
    float strokeAt = -1.0f;
    // The limit of 200 frames ends the loop if the stroke never starts. strokeAt then stays at -1
    // and the check below fails.
    for (int i = 0; i < 200 && strokeAt < 0.0f; ++i) {
        Frame();
        if (Body()->lastAnimationName() == InternAssistantAnimation::ANIM_RHYTHM)
            strokeAt = engine::Time::time();
    }
    // The tap comes 0.2 s after the stroke starts, so the stroke has to start 0.667 - 0.2 = 0.467
    // s after the call.
    ExpectInTheFrameAfter(strokeAt - start, BEAT_90 - 0.2f, "the stroke, about 0.467 s");
    EXPECT_EQ(callbackAt, -1.0f);
    Frames(3.0f * BEAT_90);
    ExpectInTheFrameAfter(callbackAt - start, BEAT_90, "the callback, with the first tap");
    const std::vector<float> clicks = ClickFrameTimes();
    ASSERT_GE(clicks.size(), 3u);
    // The callback and the first audible click have to fall in the very same frame.
    EXPECT_FLOAT_EQ(clicks.front(), callbackAt);
    ExpectOnTheGrid(clicks, metronome.InitialTime(), BEAT_90);
    // Each stroke ends (the stick on the tambourine) on a beat, within the frame that passes it.
    ASSERT_GE(strokeEnds.size(), 3u);
    // This holds at 90 BPM because the stroke's fall, 0.3 of a beat, is then exactly the 0.2 s
    // between the stroke's start and the tap.
    for (size_t n = 0; n < strokeEnds.size(); ++n)
        EXPECT_NEAR(strokeEnds[n], metronome.InitialTime() + static_cast<float>(n + 1) * BEAT_90,
                    1.01f * FRAME)
            << "stroke " << n;
}

TEST_F(InternAssistantManagerTest, AStrokeTooLateForTheBeatMovesStrokeAndFirstTapOneBeatLater) {
    struct Case {
        // All three values are seconds counted from the start of the tambourine.
        float nextBeatDelay;
        float strokeAt;
        float firstTapAt;
    };
    // Beat 0.5 s: the stroke waits next delay - 0.2; down to -0.015 it starts at once; below, a beat later.
    const Case cases[] = {
        {0.5f, 0.3f, 0.5f}, {0.19f, 0.0f, 0.19f}, {0.186f, 0.0f, 0.186f}, {0.1f, 0.4f, 0.6f}};
    // 0.5 - 0.2 waits 0.3 s. 0.19 and 0.186 give -0.01 and -0.014, both within -0.015, so the
    // stroke starts at once and the tap keeps its time. 0.1 gives -0.1, which is too late: one
    // beat is added to both, making 0.4 and 0.6.
    for (const Case& c : cases) {
        FixedDelayRhythmHandler clock;
        clock.BeatDuration = 0.5f;
        clock.delay = c.nextBeatDelay;
        intern->Init(&clock, player, 120);
        intern->StopMoving();
        float tapAt = -1.0f;
        const float start = engine::Time::time();
        intern->StartPlayingTambourin(true, [&] { tapAt = engine::Time::time(); });
        // A stroke that is due at once starts inside the call. It is caught here as time 0, since
        // the loop would first see it a frame later.
        float strokeAt = Body()->lastAnimationName() == InternAssistantAnimation::ANIM_RHYTHM ? start : -1.0f;
        for (int i = 0; i < 60 && (strokeAt < 0.0f || tapAt < 0.0f); ++i) {
            Frame();
            if (strokeAt < 0.0f && Body()->lastAnimationName() == InternAssistantAnimation::ANIM_RHYTHM)
                strokeAt = engine::Time::time();
        }
        EXPECT_NEAR(strokeAt - start, c.strokeAt, 1.01f * FRAME) << "next beat in " << c.nextBeatDelay;
        EXPECT_NEAR(tapAt - start, c.firstTapAt, 1.01f * FRAME) << "next beat in " << c.nextBeatDelay;
        intern->StopTappingBeat();
        // Lets the tap still scheduled after the stop run out, at most a beat of 0.5 s, while this
        // pass's clock still exists.
        Frames(1.0f);
        // Clears the stroke as the last animation. Otherwise the next case would take it for its
        // own and record a start at 0.
        Body()->Play(InternAssistantAnimation::ANIM_IDLE, 0);
    }
}

TEST_F(InternAssistantManagerTest, StopTappingBeatLeavesOneSilentTapThatStopsTheAnimation) {
    intern->Init(&metronome, player, 90);
    intern->StartPlayingTambourin(true, {});
    // Beats 1 and 2 have sounded and the tap for beat 3 is already scheduled.
    Frames(2.5f * BEAT_90);
    ASSERT_EQ(ClickFrameTimes().size(), 2u);
    ASSERT_TRUE(Body()->IsPlaying());
    intern->StopTappingBeat();
    EXPECT_FALSE(intern->IsTapping());
    // Reaches beat 2.9, just short of the scheduled tap. The next step reaches 3.1 and passes it.
    Frames(0.4f * BEAT_90);
    EXPECT_TRUE(Body()->IsPlaying()) << "until the next scheduled tap";
    Frames(0.2f * BEAT_90);
    EXPECT_FALSE(Body()->IsPlaying()) << "the scheduled tap stopped the animation";
    Frames(3.0f * BEAT_90);
    EXPECT_EQ(ClickFrameTimes().size(), 2u) << "and made no sound, nor did anything after it";
}

TEST_F(InternAssistantManagerTest, StartingTheTambourineAgainDoesNotDoubleTheClicks) {
    intern->Init(&metronome, player, 90);
    intern->StartPlayingTambourin(false, {});
    // One click has sounded, and after the 0.2 beat below the stopped chain still has a tap due
    // 0.3 beat later.
    Frames(1.5f * BEAT_90);
    intern->StopTappingBeat();
    Frames(0.2f * BEAT_90);
    // Started again before the stopped chain's last scheduled tap.
    intern->StartPlayingTambourin(false, {});
    // Read after the second start, so the new clicks are measured on the new grid and not on the
    // old one.
    const float origin = metronome.InitialTime();
    const size_t before = ClickFrameTimes().size();
    Frames(4.2f * BEAT_90);
    std::vector<float> clicks = ClickFrameTimes();
    // Drops the clicks from before the restart, so that the first one left is beat 1 of the new
    // grid.
    clicks.erase(clicks.begin(), clicks.begin() + static_cast<long>(before));
    // 4.2 beats hold four clicks. Had the old chain lived on, its clicks would raise the count and
    // fall off the new grid.
    ASSERT_EQ(clicks.size(), 4u);
    ExpectOnTheGrid(clicks, origin, BEAT_90);
}

TEST_F(InternAssistantManagerTest, ShowInstrumentKeepsTheTambourineUpAndCallsBackAfter1Point6Seconds) {
    intern->Init(&metronome, player, 90);
    float calledAt = -1.0f;
    const float start = engine::Time::time();
    intern->ShowInstrument([&] { calledAt = engine::Time::time(); });
    EXPECT_EQ(Body()->lastAnimationName(), InternAssistantAnimation::ANIM_START);
    Frames(1.5f);
    EXPECT_LT(calledAt, 0.0f);
    // Moves from 1.5 s to 1.7 s, so the callback due at 1.6 s lies between the two checks.
    Frames(0.2f);
    EXPECT_NEAR(calledAt - start, 1.6f, FRAME);
    EXPECT_FALSE(Body()->IsPlaying()) << "stopped with the tambourine up";
    EXPECT_TRUE(Body()->GetSlotRenderer("tambourine")->enabled());

    intern->HideInstrument();
    EXPECT_EQ(Body()->lastAnimationName(), InternAssistantAnimation::ANIM_END);
    // Long enough for the closing animation to play out and hand over to the idle.
    Frames(1.0f);
    EXPECT_EQ(Body()->lastAnimationName(), InternAssistantAnimation::ANIM_IDLE) << "idle once it has gone";
    EXPECT_FALSE(Body()->GetSlotRenderer("tambourine")->enabled());
}

TEST_F(InternAssistantManagerTest, WalksInFromOffScreenLeftAndOffToTheRight) {
    engine::Transform& body = Body()->transform();
    // Viewport x runs from 0 at the left edge to 1 at the right, so -1.2 is more than a whole
    // screen width out of sight.
    const engine::Vec2 start = ViewportUtils::GetViewportToWorldPoint({-1.2f, 0.3f});
    EXPECT_NEAR(body.position().x, start.x, 1e-3f);
    EXPECT_NEAR(body.position().y, start.y, 1e-3f);
    EXPECT_FLOAT_EQ(body.position().z, 1.0f);
    // The x dimension is doubled to get the full width. The check after it keeps a width near zero
    // from making the distances below meaningless.
    const float screenWidth = 2.0f * ViewportUtils::GetScreenSizeWorldDimensions().x;
    ASSERT_GT(screenWidth, 5.0f);

    int arrived = 0;
    intern->PlayIdleAnimation();
    intern->MoveIn([&] { ++arrived; });
    EXPECT_EQ(Body()->lastAnimationName(), InternAssistantAnimation::ANIM_IDLE);
    // Not there at 0.9 s and there at 1.1 s puts the length of the walk at about one second.
    Frames(0.9f);
    EXPECT_EQ(arrived, 0);
    Frames(0.2f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-3f);

    int left = 0;
    intern->MoveOutToRight([&] { ++left; });
    Frames(1.1f);
    EXPECT_EQ(left, 1);
    EXPECT_NEAR(body.position().x, 1.5f * screenWidth, 1e-3f);
}

TEST_F(InternAssistantManagerTest, ArrivesIdleAndWalksOffToTheLeftOutOfSight) {
    engine::Transform& body = Body()->transform();
    const float screenWidth = 2.0f * ViewportUtils::GetScreenSizeWorldDimensions().x;
    int arrived = 0;
    intern->ShowArrival([&] { ++arrived; });
    EXPECT_EQ(Body()->lastAnimationName(), InternAssistantAnimation::ANIM_IDLE);
    Frames(1.1f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-3f);

    int left = 0;
    // Starts at 0, where the body stands after arriving, so it records only movement to the right
    // of that place.
    float rightmost = 0.0f;
    intern->MoveOutToLeft([&] { ++left; });
    // Covers the walk up to just before its end, so a path that first crossed the screen to the
    // right would be noticed.
    for (int i = 0; i < static_cast<int>(0.9f / FRAME); ++i) {
        Frame();
        rightmost = std::fmax(rightmost, body.position().x);
    }
    EXPECT_EQ(left, 0) << "the walk takes its second";
    EXPECT_LT(rightmost, 0.2f * screenWidth) << "a step back before it goes, never across the screen";
    Frames(0.2f);
    EXPECT_EQ(left, 1);
    // The end is one and a half screen widths left of the centre, the mirror image of the walk off
    // to the right.
    EXPECT_NEAR(body.position().x, -1.5f * screenWidth, 1e-3f);
    // Its whole body is past the left edge.
    EXPECT_LT(ViewportUtils::GetWorldToViewportPoint(body.position()).x, -0.5f);
}

TEST(InternStrokeTimingTest, FromThePreparedPositionTheStickFallsIn0Point3BeatAndHits0Point2sLater) {
    struct Case {
        float bpm, toCompletion;
    };
    // 60 / bpm x (1 - 0.7): 0.2 s at 90 BPM, where the stroke's fall and the tap delay agree.
    const Case cases[] = {{90.0f, 0.2f}, {60.0f, 0.3f}, {120.0f, 0.15f}, {100.0f, 0.18f}, {150.0f, 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpm);
        EXPECT_NEAR(InternAssistantAnimation::GetTimeFromPreparedPositionToCompletion(c.bpm), c.toCompletion,
                    1e-6f);
        // The tap delay is the same at every tempo while the fall shrinks as the tempo rises: at
        // 60 BPM the fall takes 0.1 s longer than the delay, at 150 BPM 0.08 s less.
        EXPECT_FLOAT_EQ(InternAssistantAnimation::GetDelayToTambourinTap(c.bpm), 0.2f);
    }
}

TEST_F(InternAssistantManagerTest, PanicRunsRightThenLeftThenComesBack) {
    // The body has to stand at 0 first, as both extremes are measured from there and the panic
    // ends there.
    intern->MoveIn({});
    Frames(1.1f);
    const float w = 1.4f * 2.0f * ViewportUtils::GetScreenSizeWorldDimensions().x;
    engine::Transform& body = Body()->transform();
    int done = 0;
    float rightmost = 0.0f, leftmost = 0.0f;
    intern->ShowPanicMoves([&] { ++done; });
    // The moves add up to 4.2 s, so 4.3 s takes in the final callback with a little to spare.
    for (int i = 0; i < static_cast<int>(4.3f / FRAME); ++i) {
        Frame();
        rightmost = std::fmax(rightmost, body.position().x);
        leftmost = std::fmin(leftmost, body.position().x);
        // The run to the right ends at 0.6 s and the wait there lasts until 1.6 s, so the frame at
        // 1.3 s finds the body standing still.
        if (i == static_cast<int>(1.3f / FRAME)) {
            EXPECT_NEAR(body.position().x, w, 1e-3f) << "waiting on the right";
        }
    }
    EXPECT_EQ(done, 1) << "0.6 + 1 + 0.6 + 1 + 1 s";
    EXPECT_NEAR(rightmost, w, 1e-3f);
    // The body has to reach the full distance on the left as well and go no further, since the
    // extreme over the whole run is compared.
    EXPECT_NEAR(leftmost, -w, 1e-3f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-3f);
}

} // namespace
} // namespace game::testing
