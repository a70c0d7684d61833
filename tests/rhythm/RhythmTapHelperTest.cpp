#include "rhythm/judging/RhythmTapHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"
#include "rhythm/clock/RhythmUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

class RhythmTapHelperTest : public ::testing::Test {
protected:
    testing::TestEngine engine;
    RhythmTapHelper& helper = RhythmTapHelper::Instance();
};

TEST_F(RhythmTapHelperTest, ClosestAndNextBeat) {
    struct Case {
        float time, beat, closest, next;
    };
    // A time exactly half a beat after a beat belongs to the earlier beat; negative times wrap.
    const Case cases[] = {
        {1.25f, 0.5f, 1.0f, 1.5f}, {1.26f, 0.5f, 1.5f, 1.5f},  {1.0f, 0.5f, 1.0f, 1.0f},
        {1.1f, 0.5f, 1.0f, 1.5f},  {1.4f, 0.5f, 1.5f, 1.5f},   {-0.1f, 0.5f, 0.0f, 0.0f},
        {0.0f, 0.5f, 0.0f, 0.0f},  {-0.3f, 0.5f, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(helper.FindClosestBeat(c.time, c.beat), c.closest);
        EXPECT_FLOAT_EQ(helper.FindNextBeat(c.time, c.beat), c.next);
    }
}

TEST_F(RhythmTapHelperTest, GoodBeatTapBoundIsStrict) {
    struct Case {
        float time, latency;
        bool good;
    };
    const Case cases[] = {
        {1.125f, 0.0f, false}, // exactly a quarter beat late
        {0.875f, 0.0f, false}, // exactly a quarter beat early
        {1.124f, 0.0f, true},  {0.876f, 0.0f, true},
        {1.0f, 0.0f, true},    {1.224f, 0.1f, true}, // 1.124 once the latency is taken off
        {1.225f, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(helper.IsGoodBeatTap(c.time, 0.5f, c.latency), c.good);
    }
}

TEST_F(RhythmTapHelperTest, GoodOffBeatTapTableAndLogs) {
    DebugUtils::SetDebugEnabled(true);
    auto log = std::make_unique<testing::LogCapture>();
    struct Case {
        float lastBeatTap, attempt, latency;
        bool accepted;
    };
    // b = 0.5, last beat tap at 2.02: its beat is 2.0; accepted between a quarter and three quarters
    // of a beat away, on either side, the quarter itself included.
    const Case cases[] = {
        {2.02f, 2.25f, 0.0f, true}, {2.02f, 2.125f, 0.0f, true}, {2.02f, 2.1f, 0.0f, false},
        {2.02f, 1.70f, 0.0f, true}, {2.02f, 2.375f, 0.0f, true}, {2.02f, 2.4f, 0.0f, false},
        {2.12f, 2.35f, 0.1f, true}, // the latency moves both taps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attempt);
        EXPECT_EQ(helper.IsGoodOffBeatTap(c.lastBeatTap, c.attempt, 0.5f, c.latency), c.accepted);
    }
    std::vector<std::string> lines;
    for (const auto& line : *log)
        if (line.tag == RhythmTapHelper::TAG)
            lines.push_back(line.message);
    log.reset();
    DebugUtils::SetDebugEnabled(false);
    ASSERT_EQ(lines.size(), std::size(cases));
    EXPECT_EQ(lines[0], "Off beat tap accepted : 0 < 0.125");
    EXPECT_EQ(lines[1], "Off beat tap accepted : 0.125 < 0.125");
    // 2.1 - 2.0 in float is a hair above 0.1, so d is a hair above 0.15.
    EXPECT_EQ(lines[2], "Off beat tap refused : 0.1500001 > 0.125");
}

TEST_F(RhythmTapHelperTest, LatencyFixKeepsOrderAndAnAbsentListGivesNone) {
    const std::vector<float> taps{1.0f, 0.5f, 2.25f};
    EXPECT_EQ(helper.GetTapsWithLatencyFix(&taps, 0.25f), (std::vector<float>{0.75f, 0.25f, 2.0f}));
    EXPECT_TRUE(helper.GetTapsWithLatencyFix(nullptr, 0.25f).empty());
}

TEST_F(RhythmTapHelperTest, BeatTapGapAndOneTapsLatencyFix) {
    struct Case {
        float time, gap;
    };
    // b = 0.5: the gap to the closest beat, the half-beat tie going to the earlier beat.
    const Case cases[] = {{1.0f, 0.0f}, {1.1f, 0.1f},  {1.25f, 0.25f},   {1.26f, 0.24f},
                          {1.4f, 0.1f}, {-0.1f, 0.1f}, {0.124f, 0.124f}, {0.125f, 0.125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(helper.GetBeatTapGap(c.time, 0.5f), c.gap, 1e-6f);
    }
    struct Fix {
        float tap, latency, fixed;
    };
    const Fix fixes[] = {
        {1.0f, 0.25f, 0.75f}, {0.1f, 0.25f, -0.15f}, {2.5f, 0.0f, 2.5f}, {1.0f, -0.05f, 1.05f}};
    for (const Fix& f : fixes) {
        SCOPED_TRACE(f.tap);
        EXPECT_FLOAT_EQ(helper.GetTapWithLatencyFix(f.tap, f.latency), f.fixed);
    }
}

TEST(RhythmUtilsTest, TotalNumberOfBeatsTruncatesInWholeNumbers) {
    struct Case {
        int bpm, length, beats;
    };
    // 90 BPM for 95 s is 142.5 beats: the half is dropped; a level of 0 s has none.
    const Case cases[] = {{120, 60, 120}, {90, 95, 142}, {100, 1, 1},
                          {59, 1, 0},     {128, 0, 0},   {96, 125, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpm);
        EXPECT_EQ(RhythmUtils::GetTotalNumberOfBeats(c.bpm, c.length), c.beats);
    }
}

TEST(RhythmUtilsTest, TempoMathsInSinglePrecision) {
    EXPECT_FLOAT_EQ(RhythmUtils::GetBeatDuration(120.0f), 0.5f);
    EXPECT_FLOAT_EQ(RhythmUtils::GetBeatDuration(96.0f), 0.625f);
    // The step of a level: 60 / tempo rounded to a float first, then times the beats. For 12 beats
    // at 100 BPM that gives the float just above 7.2; one rounding of 720 / 100 gives the one below.
    EXPECT_EQ(RhythmUtils::GetTrackPartDuration(12, 100), 7.2000003f);
    EXPECT_GT(RhythmUtils::GetTrackPartDuration(12, 100), 7.2f);
    EXPECT_EQ(RhythmUtils::GetTrackPartDuration(8, 96), 5.0f);
}

} // namespace
} // namespace game
