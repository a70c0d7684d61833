#include "ScoresTestSupport.h"
#include "engine/core/Time.h"
#include "frame/core/TimeHelper.h"
#include "rhythm/judging/InGameRhythmicPerformanceTracker.h"

#include <vector>

namespace game {
namespace {

using scorestest::BeatCounter;
using scorestest::kFrame;
using scorestest::ManualRhythmHandler;
using scorestest::ScoresTest;

// A tick of the beat timer may come up to 0.03 s early or late, and frames fall every 1/60 s.
constexpr float kBeatSlack = 0.03f + kFrame;

class BeatEventsTest : public ScoresTest {
protected:
    /// A tracker whose rhythm clock reads `start` now and runs with the frame clock.
    InGameRhythmicPerformanceTracker* MakeTracker(float start, BeatCounter* listener) {
        auto* tracker =
            engine::GameObject::Create("Tracker")->AddComponent<InGameRhythmicPerformanceTracker>();
        const double origin = engine->GameTime();
        handler.clock = [this, start, origin] {
            return start + offset + static_cast<float>(engine->GameTime() - origin);
        };
        counter.rhythmClock = [this] { return handler.GetRhythmElapsedTime(); };
        tracker->Configure(0.5f, 0.0f, false, &handler, listener);
        return tracker;
    }

    ManualRhythmHandler handler{0.5f};
    BeatCounter counter;
    float offset = 0.0f;
};

TEST_F(BeatEventsTest, TheFirstBeatEventComesOnTheClosestBeatAheadElseTheNextOne) {
    struct Case {
        float start;
        float delay;
    };
    // From 3.1 s the closest beat 3.0 is behind: 3.5 s; from 3.3 s the closest beat 3.5 s is ahead;
    // from exactly 3.0 s the closest beat is now, not ahead: 3.5 s.
    const Case cases[] = {{3.1f, 0.4f}, {3.3f, 0.2f}, {3.0f, 0.5f}, {3.26f, 0.24f}, {-0.2f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        counter = BeatCounter{};
        InGameRhythmicPerformanceTracker* tracker = MakeTracker(c.start, &counter);
        tracker->NotifyBeatSynchronizations();
        EXPECT_NEAR(tracker->Delay(), c.delay, 1e-5f);
        Frames(static_cast<int>(c.delay * 60.0f) - 1);
        EXPECT_TRUE(counter.rhythmTimes.empty()) << "too early";
        Frames(2);
        ASSERT_EQ(counter.rhythmTimes.size(), 1u);
        EXPECT_NEAR(counter.rhythmTimes[0], c.start + c.delay, kFrame);
        // Then one event a beat.
        Frames(30 * 4);
        ASSERT_EQ(counter.rhythmTimes.size(), 5u);
        for (size_t i = 1; i < counter.rhythmTimes.size(); ++i)
            EXPECT_NEAR(counter.rhythmTimes[i], c.start + c.delay + 0.5f * static_cast<float>(i), kBeatSlack)
                << i;
        tracker->StopBeatNotifications();
        Frames(60);
        EXPECT_EQ(counter.rhythmTimes.size(), 5u) << "stopped";
    }
}

TEST_F(BeatEventsTest, BeatsAreAlignedOnceAndThenFollowTheFrameClock) {
    InGameRhythmicPerformanceTracker* tracker = MakeTracker(3.1f, &counter);
    tracker->NotifyBeatSynchronizations();
    Frames(25);
    ASSERT_EQ(counter.gameTimes.size(), 1u);
    // The rhythm clock jumps a fifth of a beat (a music hiccup): the events do not move with it.
    offset = 0.1f;
    Frames(30 * 6);
    ASSERT_EQ(counter.gameTimes.size(), 7u);
    for (size_t i = 1; i < counter.gameTimes.size(); ++i)
        EXPECT_NEAR(counter.gameTimes[i] - counter.gameTimes[0], 0.5 * static_cast<double>(i), kBeatSlack)
            << i;
    EXPECT_NEAR(counter.rhythmTimes.back(), 3.5f + 3.0f + 0.1f, kBeatSlack);
}

TEST_F(BeatEventsTest, AGamePauseFreezesTheBeats) {
    InGameRhythmicPerformanceTracker* tracker = MakeTracker(1.0f, &counter);
    tracker->NotifyBeatSynchronizations();
    Frames(31);
    ASSERT_EQ(counter.gameTimes.size(), 1u);
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(counter.gameTimes.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(counter.gameTimes.size(), 2u);
}

TEST_F(BeatEventsTest, AStopDuringTheFirstWaitRaisesNothingAndARestartBeatsOnce) {
    InGameRhythmicPerformanceTracker* tracker = MakeTracker(2.0f, &counter);
    tracker->NotifyBeatSynchronizations();
    Frames(10);
    tracker->StopBeatNotifications();
    Frames(60);
    EXPECT_TRUE(counter.gameTimes.empty());
    // The calibration's retry: stop, then start again; one event a beat, from a new timer.
    tracker->NotifyBeatSynchronizations();
    Frames(30 * 4 + 1);
    EXPECT_EQ(counter.gameTimes.size(), 4u);
    tracker->StopBeatNotifications();
    tracker->NotifyBeatSynchronizations();
    Frames(30 * 4 + 1);
    EXPECT_EQ(counter.gameTimes.size(), 8u);
    EXPECT_EQ(tracker->gameObject().GetComponents<TimeHelper>().size(), 2u);
}

TEST_F(BeatEventsTest, WithoutAListenerNoTimerIsMade) {
    InGameRhythmicPerformanceTracker* tracker = MakeTracker(2.0f, nullptr);
    tracker->NotifyBeatSynchronizations();
    Frames(60);
    EXPECT_EQ(tracker->BeatTimer(), nullptr);
    EXPECT_TRUE(tracker->gameObject().GetComponents<TimeHelper>().empty());
    EXPECT_EQ(counter.offBeats, 0); // nothing ever raises the off-beat call
}

} // namespace
} // namespace game
