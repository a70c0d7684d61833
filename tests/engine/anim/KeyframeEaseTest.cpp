/*
 * Checks the keyframe easing curves from one table, where a row holds a name, a curve, a progress
 * value and the expected result, and one parameterised test evaluates the curve and parses the
 * name back.
 */
#include "engine/anim/KeyframeEase.h"

#include <gtest/gtest.h>

using engine::EvaluateKeyframeEase;
using engine::KeyframeEase;

namespace {

// The name serves both as the text to parse and as the label of a failure.
struct EaseCase {
    const char* name;
    KeyframeEase ease;
    float at;
    float expected;
};

class KeyframeEaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(KeyframeEaseTest, MapsProgressAndParsesItsName) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EvaluateKeyframeEase(c.ease, c.at), c.expected, 1e-5f) << c.name;
    // Both ends are fixed for each curve in the table, even for Step, which is still 0 at 0.99.
    EXPECT_FLOAT_EQ(EvaluateKeyframeEase(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(EvaluateKeyframeEase(c.ease, 1.0f), 1.0f) << c.name;
    EXPECT_EQ(engine::ParseKeyframeEase(c.name), c.ease);
}

// The values can be worked by hand: In is 0.5 squared, InOut at 0.75 is 1 - 2 * 0.25 * 0.25 =
// 0.875, and OutBack at 0.7 is 1 minus InBack at 0.3.
INSTANTIATE_TEST_SUITE_P(Eases, KeyframeEaseTest,
                         ::testing::Values(EaseCase{"Linear", KeyframeEase::Linear, 0.3f, 0.3f},
                                           EaseCase{"Step", KeyframeEase::Step, 0.99f, 0.0f},
                                           EaseCase{"In", KeyframeEase::In, 0.5f, 0.25f},
                                           EaseCase{"Out", KeyframeEase::Out, 0.5f, 0.75f},
                                           EaseCase{"InOut", KeyframeEase::InOut, 0.75f, 0.875f},
                                           // Back eases overshoot: below 0 early, above 1 late.
                                           EaseCase{"InBack", KeyframeEase::InBack, 0.3f, -0.0801995f},
                                           EaseCase{"OutBack", KeyframeEase::OutBack, 0.7f, 1.0801995f}));

TEST(KeyframeEaseNames, UnknownNamesAreRefused) {
    EXPECT_FALSE(engine::ParseKeyframeEase("linear").has_value());
    EXPECT_FALSE(engine::ParseKeyframeEase("").has_value());
}

} // namespace
