/*
 * These tests pin down the easing functions by running them through EaseValue and the name
 * lookups. Two of them walk the whole enum by index, so a new curve within EASE_COUNT gets the
 * endpoint and name checks automatically, while the hand-worked table and the family table cover
 * only the curves listed in them. The tests share no mutable state and can run in any order.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

// The cast relies on enumerators being numbered from 0 to EASE_COUNT - 1 without gaps. Endpoints
// are compared with exact equality, so a curve whose formula only comes close to 1 at the end
// fails here; a result of -0.0f still passes, because it compares equal to 0.0f.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Outside [0, 1] the progress is clamped.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

// One sample point: the curve at t must land within 2e-6 of expected, which may lie outside [0, 1]
// for curves that overshoot.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the curves' closed forms.
const EaseCase CASES[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.25f, 0.6835938f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::OutElastic, 0.25f, 0.9116117f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBack, 0.25f, 0.8174097f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.25f, 0.4726563f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(EaseTest, MidpointValuesMatchTheCurves) {
    for (const EaseCase& c : CASES) {
        // The trace names the curve and t in a failure message, since every row fails on the same
        // source line.
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(EaseTest, InIsTheMirrorOfOutAndInOutJoinsTheHalves) {
    struct Family {
        Ease in, out, inOut;
        bool inOutIsScaledIn; // Back and Elastic use a wider curve in their in-out form
    };
    // Linear has no in, out and in-out variants, so it has no row here.
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(EaseName(f.inOut)));
        // Samples run 0.05, 0.15 and so on up to 0.95, stepping over both the endpoints and the
        // midpoint.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(EaseValue(f.in, t), 1.0f - EaseValue(f.out, 1.0f - t), 2e-5f) << "t " << t;
            // In-out curves are point-symmetric about the middle.
            EXPECT_NEAR(EaseValue(f.inOut, t), 1.0f - EaseValue(f.inOut, 1.0f - t), 2e-5f) << "t " << t;
            // The first half of the in-out curve is the in curve squeezed to half size: for Quad
            // at t = 0.25, InQuad(0.5) / 2 = 0.25 / 2 = 0.125.
            if (f.inOutIsScaledIn && t < 0.5f) {
                EXPECT_NEAR(EaseValue(f.inOut, t), EaseValue(f.in, 2.0f * t) / 2.0f, 2e-5f) << "t " << t;
            }
        }
        // The loop never hits 0.5, where the two halves meet, so it is checked separately.
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 2e-6f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        Ease ease = static_cast<Ease>(i);
        // An empty name ends the test at once, before it reaches ParseEase.
        ASSERT_FALSE(EaseName(ease).empty());
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    EXPECT_EQ(ParseEase("InOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(ParseEase("Linear"), Ease::Linear);
    // Matching is case-sensitive.
    EXPECT_FALSE(TryParseEase("outback").has_value());
    EXPECT_FALSE(TryParseEase("").has_value());
    EXPECT_FALSE(TryParseEase("InFlash").has_value());
    try {
        ParseEase("Wobble");
        FAIL() << "an unknown ease was accepted";
    } catch (const std::invalid_argument& e) {
        // The message must quote the rejected name; an exception of another type is not caught
        // here and fails the test.
        EXPECT_NE(std::string(e.what()).find("Wobble"), std::string::npos);
    }
}

} // namespace
} // namespace engine
