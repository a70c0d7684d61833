#include "frame/core/TimeHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace game {
namespace {

struct Recorder : ITimeHelperListener {
    std::vector<float> ticks;
    int finished = 0;
    void OnIntervalElapsed(TimeHelper&, float intervalElapsed) override { ticks.push_back(intervalElapsed); }
    void OnTimerFinished(TimeHelper&) override { ++finished; }
};

class TimeHelperTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = engine::GameObject::Create("Timer");
        timer = object->AddComponent<TimeHelper>();
    }
    /// A timer on the fake clock, started at clock 0.
    void Start(float duration, float interval) {
        clock = 0.0f;
        timer->InitTimer(
            &recorder, [this] { return clock; }, duration, interval);
        timer->StartTimer();
    }
    /// One frame at the given clock reading; the tick it delivered, if any.
    std::optional<float> FrameAt(float time) {
        clock = time;
        size_t before = recorder.ticks.size();
        timer->Tick();
        if (recorder.ticks.size() == before)
            return std::nullopt;
        EXPECT_EQ(recorder.ticks.size(), before + 1) << "one frame delivers at most one tick";
        return recorder.ticks.back();
    }

    engine::GameObject* object = nullptr;
    TimeHelper* timer = nullptr;
    Recorder recorder;
    float clock = 0.0f;
};

struct Frame {
    float clock;
    std::optional<float> tick;
};

struct TickCase {
    const char* name;
    std::vector<Frame> frames;
};

TEST_F(TimeHelperTest, DeliversEachTickOnceWithinTheEarlyWindowOrLate) {
    const std::vector<TickCase> cases = {
        // 0.02 s before and 0.02 s after a tick: taken early, on the first frame only.
        {"early window", {{0.5f, {}}, {0.98f, 1.0f}, {1.02f, {}}, {1.5f, {}}, {1.99f, 2.0f}, {2.01f, {}}}},
        // Not yet in the early window (0.09 s ahead), then within it.
        {"just before the window", {{0.91f, {}}, {0.975f, 1.0f}, {1.01f, {}}}},
        // Within 0.03 s after the tick.
        {"just after", {{0.5f, {}}, {1.01f, 1.0f}, {1.5f, {}}}},
        // A frame later than 0.03 s after the expected tick still delivers it, at its true time.
        {"late", {{0.5f, {}}, {1.05f, 1.0f}, {2.5f, 2.0f}, {3.01f, 3.0f}}},
        // A long stall: one tick, re-aligned on the clock; the ticks in between are not replayed.
        {"stall", {{0.5f, {}}, {3.2f, 3.0f}, {3.5f, {}}, {4.0f, 4.0f}}},
        // Nothing before the first tick's window.
        {"too early", {{0.2f, {}}, {0.85f, {}}, {1.0f, 1.0f}}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = Recorder{};
        Start(-1.0f, 1.0f);
        for (const Frame& f : c.frames) {
            SCOPED_TRACE(::testing::Message() << "frame at " << f.clock);
            std::optional<float> tick = FrameAt(f.clock);
            ASSERT_EQ(tick.has_value(), f.tick.has_value());
            if (tick) {
                EXPECT_NEAR(*tick, *f.tick, 1e-5f);
            }
        }
        EXPECT_EQ(recorder.finished, 0) << "a duration of -1 never finishes";
    }
}

TEST_F(TimeHelperTest, FinishesOnTheFirstFrameMoreThanToleranceAfterItsDuration) {
    Start(3.0f, 1.0f);
    EXPECT_EQ(FrameAt(1.0f), 1.0f);
    EXPECT_EQ(FrameAt(2.0f), 2.0f);
    // A tick due exactly at the duration is still delivered.
    EXPECT_EQ(FrameAt(3.0f), 3.0f);
    EXPECT_FALSE(FrameAt(3.02f));
    EXPECT_EQ(recorder.finished, 0);
    EXPECT_FALSE(FrameAt(3.04f));
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_FALSE(timer->IsTimerLaunched());
    EXPECT_EQ(timer->GetDuration(), 0.0f);
    FrameAt(5.0f);
    EXPECT_EQ(recorder.finished, 1) << "a stopped timer stays quiet";
}

TEST_F(TimeHelperTest, APauseMovesTheStartAndTheNextTickByItsLength) {
    Start(-1.0f, 1.0f);
    EXPECT_EQ(FrameAt(1.0f), 1.0f);
    clock = 1.5f;
    timer->PauseTimer();
    EXPECT_FALSE(FrameAt(4.0f)) << "a paused timer does not tick";
    clock = 6.5f;
    timer->ResumeTimer();
    EXPECT_FALSE(FrameAt(6.6f));
    std::optional<float> tick = FrameAt(7.0f);
    ASSERT_TRUE(tick);
    EXPECT_FLOAT_EQ(*tick, 2.0f) << "tick times continue from where they stopped";
    EXPECT_FLOAT_EQ(timer->TotalElapsedTime(), 2.0f);
}

TEST_F(TimeHelperTest, ResumeWithoutAPauseChangesNothing) {
    Start(-1.0f, 1.0f);
    clock = 4.0f;
    timer->ResumeTimer();
    EXPECT_EQ(FrameAt(1.0f), 1.0f);

    // A second resume after one pause is ignored too.
    clock = 1.5f;
    timer->PauseTimer();
    clock = 2.5f;
    timer->ResumeTimer();
    clock = 3.0f;
    timer->ResumeTimer();
    std::optional<float> tick = FrameAt(3.0f);
    ASSERT_TRUE(tick);
    EXPECT_FLOAT_EQ(*tick, 2.0f);
}

TEST_F(TimeHelperTest, StopAlwaysTellsTheListener) {
    Start(-1.0f, 1.0f);
    timer->StopTimer();
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_FALSE(FrameAt(1.0f));
}

TEST_F(TimeHelperTest, WithoutAnIntervalItOnlyTimesItsDuration) {
    Start(2.0f, 0.0f);
    EXPECT_FALSE(FrameAt(0.5f));
    EXPECT_FALSE(FrameAt(1.0f));
    EXPECT_FALSE(FrameAt(2.1f));
    EXPECT_TRUE(recorder.ticks.empty());
    EXPECT_EQ(recorder.finished, 1);
}

TEST_F(TimeHelperTest, InitTimerResetsForReuse) {
    Start(-1.0f, 1.0f);
    FrameAt(1.0f);
    EXPECT_FLOAT_EQ(timer->TotalElapsedTime(), 1.0f);
    timer->InitTimer(
        &recorder, [this] { return clock; }, 5.0f, 0.5f);
    EXPECT_EQ(timer->TotalElapsedTime(), 0.0f);
    timer->StartTimer();
    std::optional<float> tick = FrameAt(1.5f);
    ASSERT_TRUE(tick);
    EXPECT_FLOAT_EQ(*tick, 0.5f);
}

TEST_F(TimeHelperTest, RunsOnTheFrameClockAndFreezesWhileTheGameIsPaused) {
    // Frame clock: the game time at the start of the frame plus the frame's duration.
    timer->InitTimer(&recorder, 2.0f, 0.5f);
    timer->StartTimer();
    for (int i = 0; i < 30; ++i)
        engine->Tick(1.0f / 60.0f);
    ASSERT_EQ(recorder.ticks.size(), 1u);
    EXPECT_NEAR(recorder.ticks[0], 0.5f, 1e-4f);

    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i)
        engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(recorder.ticks.size(), 1u) << "no tick while the time scale is 0";

    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 120; ++i)
        engine->Tick(1.0f / 60.0f);
    ASSERT_EQ(recorder.ticks.size(), 4u);
    for (size_t i = 0; i < recorder.ticks.size(); ++i)
        EXPECT_NEAR(recorder.ticks[i], 0.5f * static_cast<float>(i + 1), 1e-4f);
    EXPECT_EQ(recorder.finished, 1);
}

} // namespace
} // namespace game
