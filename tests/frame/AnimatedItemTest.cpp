// Decor items moving out and, on a round trip, back for as long as they live, with their flips.

#include "frame/widgets/AnimatedItem.h"

#include "WidgetTestSupport.h"
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace game::testing {
namespace {

// The default Linear ease makes the offset grow evenly with time, so half the duration means half
// the magnitude. The position checks in the tests below are worked out on that basis.
LevelDecorAnimation Record(const char* orientation, float magnitude, float duration, bool roundTrip,
                           bool flipOnStart, bool flipOnReturn, const char* ease = "Linear") {
    LevelDecorAnimation a;
    a.Ease = ease;
    a.Orientation = orientation;
    a.Magnitude = magnitude;
    a.Duration = duration;
    a.RoundTrip = roundTrip;
    a.FlipOnStart = flipOnStart;
    a.FlipOnReturn = flipOnReturn;
    return a;
}

class AnimatedItemTest : public WidgetTest {
protected:
    // Animation and ZRotation are assigned only after AddComponent has returned, so the item can
    // act on them no earlier than a following frame. That is why the tests let at least one frame
    // pass before they look at flips, angles or positions.
    AnimatedItem* MakeItem(std::optional<LevelDecorAnimation> animation, engine::Vec3 at = {1.0f, 2.0f, 0.0f},
                           float zRotation = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create("Decor");
        go->transform().SetPosition(at);
        auto* item = go->AddComponent<AnimatedItem>();
        item->Animation = std::move(animation);
        item->ZRotation = zRotation;
        return item;
    }
    static engine::Vec3 Where(AnimatedItem* item) { return item->transform().position(); }
    static float ScaleX(AnimatedItem* item) { return item->transform().localScale().x; }
    static float AngleZ(AnimatedItem* item) { return item->transform().eulerAngles().z; }
};

TEST_F(AnimatedItemTest, WithoutAnAnimationRecordTheItemStaysPut) {
    AnimatedItem* item = MakeItem(std::nullopt);
    Seconds(3.0f);
    EXPECT_EQ(Where(item), (engine::Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(item->tween(), nullptr);
}

TEST_F(AnimatedItemTest, AOneWayMoveStopsAtItsTargetAndKeepsItsTween) {
    AnimatedItem* item =
        MakeItem(Record("Vertical", 3.0f, 1.0f, false, true, false), {1.0f, 2.0f, 0.0f}, 30.0f);
    Frames(1);
    EXPECT_EQ(item->initialPosition(), (engine::Vec2{1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(ScaleX(item), -1.0f);
    EXPECT_FLOAT_EQ(AngleZ(item), 30.0f);
    Seconds(0.5f);
    // Half of the 1 s move: 2 + 3 * 0.5 = 3.5. One frame covers 3 / 60 = 0.05 units, so the
    // tolerance allows for two frames of start-up delay.
    EXPECT_NEAR(Where(item).y, 3.5f, 0.1f);
    EXPECT_FLOAT_EQ(Where(item).x, 1.0f);
    Seconds(2.0f);
    EXPECT_NEAR(Where(item).y, 5.0f, 1e-4f);
    ASSERT_NE(item->tween(), nullptr);
    EXPECT_TRUE(item->tween()->IsActive()); // kept, not killed at its end
    EXPECT_FLOAT_EQ(ScaleX(item), -1.0f);
}

TEST_F(AnimatedItemTest, ARoundTripGoesBackAndForthFlippingAtEachTurn) {
    // The home screen's street light: out 4 units in 1 s, flipped at the start and on every return.
    AnimatedItem* item =
        MakeItem(Record("Horizontal", 4.0f, 1.0f, true, true, true), {1.0f, 2.0f, 0.0f}, 20.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleX(item), -1.0f);
    EXPECT_FLOAT_EQ(AngleZ(item), 20.0f);

    Seconds(0.5f);
    // Half way out: 1 + 4 * 0.5 = 3. A frame covers about 0.067 units, so the tolerance is worth
    // between three and four frames.
    EXPECT_NEAR(Where(item).x, 3.0f, 0.25f);
    Seconds(1.0f); // about half way back
    EXPECT_NEAR(Where(item).x, 3.0f, 0.25f);
    EXPECT_FLOAT_EQ(ScaleX(item), 1.0f);
    // The angle changes sign together with the x scale, so the tilt is mirrored along with the
    // picture: 20, then -20 on the way back, then 20 again.
    EXPECT_FLOAT_EQ(AngleZ(item), -20.0f);
    // The item passes x = 3 in both directions, so the position alone can't show which way it is
    // going. Comparing with the place three frames later does.
    const float goingBack = Where(item).x;
    Frames(3);
    EXPECT_LT(Where(item).x, goingBack);

    Seconds(1.0f); // out again
    EXPECT_NEAR(Where(item).x, 3.0f, 0.35f);
    EXPECT_FLOAT_EQ(ScaleX(item), -1.0f);
    EXPECT_FLOAT_EQ(AngleZ(item), 20.0f);
    const float goingOut = Where(item).x;
    Frames(3);
    EXPECT_GT(Where(item).x, goingOut);
    EXPECT_FLOAT_EQ(Where(item).y, 2.0f);

    // Many trips later it still turns at the same two places.
    float lowest = 100.0f, highest = -100.0f;
    // 480 frames are 8 s, or four full trips of 2 s, so both turns are passed several times. The
    // item covers about 0.067 units a frame, far more than the tolerance used below, so the
    // extremes match only if a frame shows the item exactly at each end.
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        lowest = std::min(lowest, Where(item).x);
        highest = std::max(highest, Where(item).x);
    }
    EXPECT_NEAR(lowest, 1.0f, 1e-4f);
    EXPECT_NEAR(highest, 5.0f, 1e-4f);
}

TEST_F(AnimatedItemTest, StartsWhenFirstEnabledFromWhereItIsThen) {
    AnimatedItem* item = MakeItem(Record("Horizontal", -10.0f, 20.0f, true, false, true));
    // Disabled before a single frame has run, so the second that follows must not count as part of
    // the move.
    item->SetEnabled(false);
    Seconds(1.0f);
    item->transform().SetPosition({4.0f, 0.0f, 0.0f});
    item->SetEnabled(true);
    Frames(1);
    // The start is the place at enabling, (4, 0), and not (1, 2) where the item was created.
    EXPECT_EQ(item->initialPosition(), (engine::Vec2{4.0f, 0.0f}));
    EXPECT_FLOAT_EQ(ScaleX(item), 1.0f); // no flip at the start
    Seconds(2.0f);
    // -10 units in 20 s is half a unit to the left per second, so two seconds lead from 4 to 3.
    EXPECT_NEAR(Where(item).x, 3.0f, 0.05f);
}

TEST_F(AnimatedItemTest, AnUnknownEaseOrOrientationIsReportedAndNothingMoves) {
    AnimatedItem* a = MakeItem(Record("Horizontal", 1.0f, 1.0f, false, false, false, "Wobbly"));
    // Differs from a valid orientation only in its first letter, so names are matched with their
    // case. Each of the two items has just one bad value, which ties each logged error to its own
    // cause.
    AnimatedItem* b = MakeItem(Record("horizontal", 1.0f, 1.0f, false, false, false));
    // Longer than the 1 s duration, so a move that had started after all would show its full unit.
    Seconds(1.5f);
    EXPECT_EQ(Where(a), (engine::Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(Where(b), (engine::Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Unknown ease \"Wobbly\""));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Unknown orientation \"horizontal\""));
}

} // namespace
} // namespace game::testing
