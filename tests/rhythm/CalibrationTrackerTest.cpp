// The calibration tracker's latency estimate: the mean delay of the taps, each read within half a
// beat of the taps' circular mean (a player whose mean lies past the beat less about 0.11 s is
// early), never below 0; and the phases kept when the rhythm is found.

#include "ScoresTestSupport.h"
#include "frame/core/MathsUtils.h"
#include "rhythm/calibration/CalibrationRhythmicPerformanceTracker.h"

#include <vector>

namespace game {
namespace {

using scorestest::ManualRhythmHandler;
using scorestest::ScoresTest;

constexpr float BEAT = 60.0f / 90.0f;

class CalibrationTrackerTest : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        tracker =
            engine::GameObject::Create("Tracker")->AddComponent<CalibrationRhythmicPerformanceTracker>();
        tracker->Configure(BEAT, false, &handler, nullptr);
    }

    /// One tap per beat from the third beat on, at each phase.
    void TapPhases(const std::vector<float>& phases) {
        for (size_t i = 0; i < phases.size(); ++i)
            tracker->HandleTapWithNoDelay(static_cast<float>(i + 2) * BEAT + phases[i]);
    }

    ManualRhythmHandler handler{BEAT};
    CalibrationRhythmicPerformanceTracker* tracker = nullptr;
};

TEST_F(CalibrationTrackerTest, TheLatencyIsTheMeanDelayAroundTheTapsCentre) {
    struct Case {
        const char* what;
        std::vector<float> phases;
        float latency;
    };
    const float b = BEAT;
    const std::vector<Case> cases{
        {"taps around the beat: the late phases count as early",
         {0.02f, 0.05f, 0.64f, 0.63f},
         (0.02f + 0.05f + (0.64f - b) + (0.63f - b)) / 4.0f},
        {"steady 0.3 s late", {0.29f, 0.30f, 0.31f, 0.30f}, 0.30f},
        {"steady 40 ms early: early, not almost a beat late", {b - 0.04f, b - 0.04f, b - 0.04f}, 0.0f},
        {"steady 0.1 s early", {b - 0.1f, b - 0.1f, b - 0.1f, b - 0.1f}, 0.0f},
        {"a phase just before the beat beside one after it counts as early",
         {0.15f, 0.65f},
         (0.15f + 0.65f - b) / 2.0f},
        {"phases under half a beat count as late", {0.32f, 0.33f}, 0.325f},
        {"steady 0.45 s late: late, not early", {0.44f, 0.46f, 0.45f, 0.45f}, 0.45f},
        {"0.55 s late, taps either side of the split: all late",
         {0.53f, 0.57f, 0.54f, 0.56f},
         (0.53f + 0.57f + 0.54f + 0.56f) / 4.0f},
        {"0.1 s early, taps either side of the split: all early",
         {b - 0.12f, b - 0.08f, b - 0.1f, b - 0.1f},
         0.0f},
        {"a late player's tap just after the next beat is a beat late",
         {0.40f, 0.42f, 0.44f, 0.05f},
         (0.40f + 0.42f + 0.44f + (0.05f + b)) / 4.0f},
        {"a negative mean reads 0", {0.62f, 0.63f, 0.05f}, 0.0f},
        {"one tap", {0.12f}, 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tracker->Configure(BEAT, false, &handler, nullptr);
        EXPECT_TRUE(tracker->initialBeatDiffs.empty()) << "configuring empties the phases";
        TapPhases(c.phases);
        EXPECT_NEAR(tracker->TouchLatency, c.latency, 1e-5f);
        ASSERT_EQ(tracker->initialBeatDiffs.size(), c.phases.size());
        for (size_t i = 0; i < c.phases.size(); ++i)
            EXPECT_NEAR(tracker->initialBeatDiffs[i], c.phases[i], 1e-5f) << "phase " << i;
        EXPECT_EQ(tracker->RecordedTaps.size(), c.phases.size()) << "the taps are recorded as well";
    }
}

// Steady players from a tenth of a second early to 0.55 s late, each tap up to 20 ms either way of
// their delay: the late ones are read at their delay, the early ones at 0.
TEST_F(CalibrationTrackerTest, EverySteadyPlayerFromATenthEarlyToAHalfSecondLateIsReadOnItsSide) {
    const std::vector<float> jitter{0.02f, -0.02f, 0.01f, -0.01f, 0.02f, -0.02f, 0.0f, 0.0f};
    for (int ms = -100; ms <= 550; ms += 5) {
        const float delay = static_cast<float>(ms) / 1000.0f;
        SCOPED_TRACE(delay);
        std::vector<float> phases;
        for (float offset : jitter)
            phases.push_back(MathsUtils::PositiveModulo(delay + offset, BEAT));
        tracker->Configure(BEAT, false, &handler, nullptr);
        TapPhases(phases);
        EXPECT_NEAR(tracker->TouchLatency, delay > 0.0f ? delay : 0.0f, 1e-4f);
    }
}

TEST_F(CalibrationTrackerTest, FindingTheRhythmKeepsThePhasesBeforeTheNewestOne) {
    // Nine phases p0 to p8: p0 to p7 stay, the newest (the tap that found the rhythm) goes.
    const std::vector<float> phases{0.10f, 0.11f, 0.12f, 0.13f, 0.14f, 0.15f, 0.16f, 0.17f, 0.40f};
    TapPhases(phases);
    tracker->ClearPreviousTaps(8);
    ASSERT_EQ(tracker->initialBeatDiffs.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(tracker->initialBeatDiffs[i], phases[i], 1e-5f);
    EXPECT_NEAR(tracker->TouchLatency, 0.135f, 1e-5f);
    // The next taps add to the kept ones.
    tracker->HandleTapWithNoDelay(20.0f * BEAT + 0.135f);
    EXPECT_EQ(tracker->initialBeatDiffs.size(), 9u);
    EXPECT_NEAR(tracker->TouchLatency, 0.135f, 1e-5f);

    // With no more phases than asked for, nothing goes.
    tracker->Configure(BEAT, false, &handler, nullptr);
    TapPhases({0.2f, 0.3f});
    tracker->ClearPreviousTaps(8);
    EXPECT_EQ(tracker->initialBeatDiffs.size(), 2u);
    EXPECT_NEAR(tracker->TouchLatency, 0.25f, 1e-5f);
}

} // namespace
} // namespace game
