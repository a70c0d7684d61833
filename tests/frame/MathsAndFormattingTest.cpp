/*
 * Checks the numeric, text and date helpers by calling their static functions with fixed inputs
 * and comparing the results with literals. The cases share no fixture or state, so they can run in
 * any order. Results that pass through trigonometry get a tolerance, while texts and rounded
 * integers must match exactly, so a changed rounding rule or separator shows up here. The last
 * timestamp check takes the current time, which no literal can match, and so compares only the
 * length.
 */
#include "frame/core/DateTimeUtils.h"
#include "frame/core/Formatter.h"
#include "frame/core/MathsUtils.h"
#include "frame/core/StringUtils.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(MathsUtilsTest, TapsOnTheBeatGiveAUnitMeanVectorAtAngleZero) {
    // All four taps are whole multiples of the 0.5 tick, so each has phase 0 and the vector (1,
    // 0); their mean keeps the full length of 1.
    engine::Vec2 mean = MathsUtils::MeanResultantVector({0.0f, 0.5f, 1.0f, 1.5f}, 0.5f);
    EXPECT_NEAR(mean.x, 1.0f, 1e-6f);
    EXPECT_NEAR(mean.y, 0.0f, 1e-6f);
    EXPECT_NEAR(MathsUtils::VectorLength(mean), 1.0f, 1e-6f);
    EXPECT_NEAR(MathsUtils::VectorAngle(mean), 0.0f, 1e-4f);
}

TEST(MathsUtilsTest, PhasesAreTakenModuloTheTickAndGiveSignedAngles) {
    // A quarter of a beat late, and a quarter early (negative times wrap into [0, tick)).
    std::vector<engine::Vec2> vectors = MathsUtils::GetTapsAnglesVectors({0.125f, -0.125f, 0.625f}, 0.5f);
    // The phase is the remainder over the tick as a share of a full turn. 0.125 / 0.5 is a quarter
    // turn, (0, 1); -0.125 wraps to 0.375, three quarters, (0, -1), reported as -90 rather than
    // 270; 0.625 leaves 0.125 again.
    ASSERT_EQ(vectors.size(), 3u);
    EXPECT_NEAR(vectors[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(vectors[0].y, 1.0f, 1e-6f);
    EXPECT_NEAR(vectors[1].y, -1.0f, 1e-6f);
    EXPECT_NEAR(vectors[2].y, 1.0f, 1e-6f);
    EXPECT_NEAR(MathsUtils::VectorAngle(vectors[0]), 90.0f, 1e-3f);
    EXPECT_NEAR(MathsUtils::VectorAngle(vectors[1]), -90.0f, 1e-3f);
    // Opposite phases cancel out.
    EXPECT_NEAR(MathsUtils::VectorLength(MathsUtils::MeanResultantVector({0.0f, 0.25f}, 0.5f)), 0.0f, 1e-6f);
    // An empty list has no count to divide by, so the result must equal a default vector, not NaN.
    EXPECT_EQ(MathsUtils::MeanResultantVector({}, 0.5f), engine::Vec2());
}

TEST(MathsUtilsTest, VectorHelpers) {
    // The angle goes in as radians, whereas VectorAngle answers in degrees.
    engine::Vec2 v = MathsUtils::Vector2FromAngle(MathsUtils::PI / 2.0f, 2.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 2.0f, 1e-6f);
    // The difference is the second point minus the first: 4 - 1 = 3 for x.
    engine::Vec3 d = MathsUtils::GetVectorDiff({1.0f, 2.0f, 3.0f}, {4.0f, 0.0f, -1.0f});
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, -2.0f);
    EXPECT_EQ(d.z, -4.0f);
}

TEST(MathsUtilsTest, PointsFromPercentageRoundHalvesToEven) {
    struct Case {
        float percentage;
        int base;
        int expected;
    };
    // 50% of 5 is 2.5 and gives 2, while 50% of 7 is 3.5 and gives 4. A negative percentage gives
    // 0 points instead of taking some away.
    const Case cases[] = {{50.0f, 5, 2},  {50.0f, 7, 4},      {-10.0f, 100, 0}, {10.0f, 0, 0}, {25.0f, 10, 2},
                          {35.0f, 10, 4}, {100.0f, 250, 250}, {33.0f, 100, 33}, {12.6f, 10, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(MathsUtils::GetPointsFromPercentage(c.percentage, c.base), c.expected)
            << c.percentage << "% of " << c.base;
}

TEST(FormatterTest, TextForms) {
    EXPECT_EQ(Formatter::FormatScore(1234567), "1 234 567");
    EXPECT_EQ(Formatter::FormatScore(0), "0");
    EXPECT_EQ(Formatter::FormatScore(999), "999");
    EXPECT_EQ(Formatter::FormatScore(1000), "1 000");
    EXPECT_EQ(Formatter::FormatScore(-12345), "-12 345");

    // Time is cut, not rounded: 75.9 stays at 1:15. Seconds are padded to two digits, minutes are
    // not.
    EXPECT_EQ(Formatter::FormatTime(75.9f), "1:15");
    EXPECT_EQ(Formatter::FormatTime(9.99f), "0:09");
    EXPECT_EQ(Formatter::FormatTime(600.0f), "10:00");
    EXPECT_EQ(Formatter::FormatTime(70.0f), "1:10");

    // Seconds are rounded, with halves going to the even number, and shown within their minute:
    // 61.2 becomes 61, then 1.
    EXPECT_EQ(Formatter::FormatSeconds(2.5f), "2");
    EXPECT_EQ(Formatter::FormatSeconds(3.5f), "4");
    EXPECT_EQ(Formatter::FormatSeconds(61.2f), "1");

    // These are hundredths of a second, whatever the name says: 0.05 gives 5, and 2.75 drops its
    // whole seconds.
    EXPECT_EQ(Formatter::FormatMilliseconds(0.05f), "5");
    EXPECT_EQ(Formatter::FormatMilliseconds(2.75f), "75");
    EXPECT_EQ(Formatter::FormatSecondsOrMilliseconds(0.5f), "50");
    EXPECT_EQ(Formatter::FormatSecondsOrMilliseconds(4.2f), "4");

    // Here the unit really is thousandths: 0.1234 is 123.4, shown as 123.
    EXPECT_EQ(Formatter::FormatMillisecondsForLisibility(0.1234f), "123");
    EXPECT_EQ(Formatter::FormatMillisecondsForLisibility(0.0625f), "62") << "62.5 rounds to even";
}

TEST(DateTimeUtilsTest, TimestampHasTenThousandthsAndTheOffset) {
    using namespace std::chrono;
    // 2021-03-04T16:05:09.12345 UTC.
    system_clock::time_point when = system_clock::time_point(seconds(1614873909)) +
                                    duration_cast<system_clock::duration>(microseconds(123450));
    // The offset is in minutes and shifts the printed clock as well as the suffix. The fifth
    // decimal is dropped: .12345 prints as .1234.
    EXPECT_EQ(DateTimeUtils::FormatTimestamp(when, 60), "2021-03-04T17:05:09.1234+01:00");
    EXPECT_EQ(DateTimeUtils::FormatTimestamp(when, -270), "2021-03-04T11:35:09.1234-04:30");
    EXPECT_EQ(DateTimeUtils::FormatTimestamp(when, 0), "2021-03-04T16:05:09.1234+00:00");
    // Across midnight and a leap day.
    system_clock::time_point leap = system_clock::time_point(seconds(951782400)); // 2000-02-29T00:00:00Z
    EXPECT_EQ(DateTimeUtils::FormatTimestamp(leap, -60), "2000-02-28T23:00:00.0000-01:00");
    EXPECT_EQ(DateTimeUtils::GetTimestamp().size(), std::string("2021-03-04T17:05:09.1234+01:00").size());
}

TEST(StringUtilsTest, ToCamelCaseUpperCasesTheFirstCharacterOnly) {
    EXPECT_EQ(StringUtils::ToCamelCase(""), "");
    EXPECT_EQ(StringUtils::ToCamelCase("thief_mk1"), "Thief_mk1");
    EXPECT_EQ(StringUtils::ToCamelCase("Gameplay"), "Gameplay");
    EXPECT_EQ(StringUtils::ToCamelCase("sNIFFER"), "SNIFFER");
}

} // namespace
} // namespace game
