#include "rhythm/scoring/RhythmicPerformanceScoreHelper.h"

#include "ScoresTestSupport.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace game {
namespace {

using scorestest::RecordingSession;
using scorestest::ScoresTest;

class RhythmicPerformanceScoreHelperTest : public ScoresTest {
protected:
    void TearDown() override {
        RhythmicPerformanceScoreHelper::SetSessionManagerLookup({});
        ScoresTest::TearDown();
    }
    RhythmicPerformanceScoreHelper& helper() { return RhythmicPerformanceScoreHelper::Instance(); }
};

/// `count` taps, one a beat from beat 2, alternately `offset` seconds after and before the beat: a
/// mean vector on the beat whose length is cos(2 pi offset / beat).
std::vector<float> AlternatingTaps(int count, float beat, float offset) {
    std::vector<float> taps;
    for (int i = 0; i < count; ++i)
        taps.push_back(static_cast<float>(i + 2) * beat + (i % 2 == 0 ? offset : -offset));
    return taps;
}

/// The offset that gives a mean vector of length `length` with AlternatingTaps.
float OffsetForLength(float length, float beat) {
    return static_cast<float>(std::acos(static_cast<double>(length)) / (2.0 * std::numbers::pi)) * beat;
}

TEST_F(RhythmicPerformanceScoreHelperTest, CombinedScoreShiftsTheLengthByTheAngleBand) {
    struct Case {
        float length;
        float angle;
        int expected;
    };
    const Case cases[] = {
        {0.9f, 10.0f, 93},  {0.9f, 65.0f, 83},  {0.3f, 120.0f, 0},  {0.999f, 60.0f, 100}, {1.0f, 0.0f, 100},
        {1.0f, 90.0f, 83},  {0.5f, 60.0f, 53},  {0.5f, 60.01f, 43}, {0.5f, 80.0f, 43},    {0.5f, 80.01f, 33},
        {0.5f, 90.0f, 33},  {0.5f, 90.01f, 23}, {0.5f, 100.0f, 23}, {0.5f, 100.01f, 13},  {0.5f, 110.0f, 13},
        {0.5f, 110.01f, 3}, {0.2f, 180.0f, 0},  {0.0f, 0.0f, 3},    {0.456f, 30.0f, 48},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helper().GetCombinedPerformanceScore(c.length, c.angle), c.expected)
            << "R " << c.length << ", |A| " << c.angle;
}

TEST_F(RhythmicPerformanceScoreHelperTest, TapCountIsEligibleWithinAQuarterOfTheExpectedCount) {
    struct Case {
        int taps;
        int expected;
        bool eligible;
    };
    const Case cases[] = {{12, 16, true}, {20, 16, true}, {16, 16, true}, {11, 16, false}, {21, 16, false},
                          {7, 9, true},   {11, 9, true},  {6, 9, false},  {12, 9, false},  {0, 1, false},
                          {1, 1, true},   {3, 4, true},   {2, 4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(helper().IsTapsCountEligible(c.taps, c.expected), c.eligible)
            << c.taps << " of " << c.expected;
    EXPECT_FLOAT_EQ(helper().GetTapsCountThreshold(9), 2.25f);
    EXPECT_EQ(helper().GetTapsCountDiff(7, 9), 2);
    EXPECT_EQ(helper().GetRoundScore(-17), 0);
    EXPECT_EQ(helper().GetRoundScore(103), 100);
    EXPECT_EQ(helper().GetRoundScore(42), 42);
}

TEST_F(RhythmicPerformanceScoreHelperTest, SimpleScoreIgnoresThePhaseAndPenalisesTheTapCount) {
    const float beat = 0.5f;
    // A length just above 0.95, so that single precision cannot land below the whole numbers.
    const float offset = OffsetForLength(0.9501f, beat);
    struct Case {
        int taps;
        int expected;
    };
    // 10 expected: threshold 2.5; 12 taps give 0.95 x 0.2 x 100, 3 taps are beyond the threshold.
    const Case cases[] = {{10, 95}, {12, 19}, {8, 19}, {11, 57}, {13, 0}, {3, 0}};
    for (const Case& c : cases) {
        const std::vector<float> taps = AlternatingTaps(c.taps, beat, offset);
        EXPECT_EQ(helper().GetSimplePeriodPerformanceScore(taps, 10, beat), c.expected) << c.taps << " taps";
        // A quarter beat late on average changes nothing: the phase is not looked at.
        std::vector<float> late = taps;
        for (float& t : late)
            t += beat / 4.0f;
        EXPECT_EQ(helper().GetSimplePeriodPerformanceScore(late, 10, beat), c.expected)
            << c.taps << " late taps";
    }
}

TEST_F(RhythmicPerformanceScoreHelperTest, PreciseScoreReportsTheSignedAngleAndZeroWhenIneligible) {
    RecordingSession session;
    helper().SetSessionManager(&session);
    const float beat = 0.5f;
    // Regular taps a tenth of a beat early: R = 1, A = -36 degrees, score 100.
    std::vector<float> early;
    for (int i = 0; i < 8; ++i)
        early.push_back(static_cast<float>(i + 4) * beat - beat / 10.0f);
    EXPECT_EQ(helper().GetAndLogPrecisePeriodPerformanceScore(early, 8, beat, true, true), 100);
    ASSERT_EQ(session.periods.size(), 1u);
    EXPECT_EQ(session.periods[0].taps, early);
    EXPECT_TRUE(session.periods[0].eligible);
    EXPECT_NEAR(session.periods[0].length, 1.0f, 1e-5f);
    EXPECT_NEAR(session.periods[0].angle, -36.0f, 1e-3f);
    EXPECT_EQ(session.periods[0].score, 100);

    // The same taps with an ineligible count: 0, still reported with their vector.
    EXPECT_EQ(helper().GetAndLogPrecisePeriodPerformanceScore(early, 8, beat, false, true), 0);
    ASSERT_EQ(session.periods.size(), 2u);
    EXPECT_FALSE(session.periods[1].eligible);
    EXPECT_NEAR(session.periods[1].angle, -36.0f, 1e-3f);
    EXPECT_EQ(session.periods[1].score, 0);

    // Not asked to report, or nothing to report: no period.
    EXPECT_EQ(helper().GetAndLogPrecisePeriodPerformanceScore(early, 8, beat, true, false), 100);
    EXPECT_EQ(helper().GetAndLogPrecisePeriodPerformanceScore({}, 8, beat, true, true), 0);
    EXPECT_EQ(session.periods.size(), 2u);
}

TEST_F(RhythmicPerformanceScoreHelperTest, PreciseScoreFollowsLengthAndAngleOfRealTaps) {
    const float beat = 0.625f; // 96 beats per minute
    struct Case {
        float length;
        float lateness; // in beats, added to every tap
        int expected;
    };
    // Length 0.9 on the beat: 90 + 3; a fifth of a beat late (72 degrees): 90 - 7; 0.3 beat late
    // (108 degrees): 90 - 37.
    const Case cases[] = {{0.9001f, 0.0f, 93}, {0.9001f, 0.2f, 83}, {0.9001f, 0.3f, 53}, {0.7001f, 0.0f, 73}};
    for (const Case& c : cases) {
        std::vector<float> taps = AlternatingTaps(16, beat, OffsetForLength(c.length, beat));
        for (float& t : taps)
            t += c.lateness * beat;
        EXPECT_EQ(helper().GetAndLogPrecisePeriodPerformanceScore(taps, 16, beat, true, false), c.expected)
            << "R " << c.length << ", " << c.lateness << " beat late";
    }
}

TEST_F(RhythmicPerformanceScoreHelperTest, TheSessionIsLookedUpAtTheFirstReportOnly) {
    RecordingSession session;
    int lookups = 0;
    RhythmicPerformanceScoreHelper::SetSessionManagerLookup([&]() -> IPerformancePeriodListener* {
        ++lookups;
        return &session;
    });
    const std::vector<float> taps{1.0f, 1.5f, 2.0f};
    helper().GetAndLogPrecisePeriodPerformanceScore(taps, 3, 0.5f, true, false);
    EXPECT_EQ(lookups, 0);
    helper().GetAndLogPrecisePeriodPerformanceScore(taps, 3, 0.5f, true, true);
    helper().GetAndLogPrecisePeriodPerformanceScore(taps, 3, 0.5f, true, true);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(session.periods.size(), 2u);
}

} // namespace
} // namespace game
