/*
 * Checks what gauges draw while their points change. Each test builds a gauge, calls Init with a
 * maximum, changes the points and ticks the engine past an animation phase before reading the bar
 * widths. The point count changes at once while the bars follow over time, so the two are checked
 * apart. The fillable gauge takes its current points from the shared ConstructionPointsHolder, but
 * its bars move only through its own add and remove calls.
 */
#include "GaugeTestSupport.h"
#include "engine/core/Engine.h"
#include "level/ConstructionPointsHolder.h"
#include "level/gauges/FillableGauge.h"
#include "level/gauges/SolidityGaugeView.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::GAUGE_FULL_X;
using testing::MakeGauge;
using testing::TickSeconds;

const engine::Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};
// This colour and kLost differ only in green, so the green channel alone tells which of them a bar
// shows.
const engine::Color kDelta{1.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kWon{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kLost{1.0f, 0.0f, 0.0f, 1.0f};

engine::Color SpriteColor(engine::GameObject* object) {
    return object->GetComponent<engine::SpriteRenderer>()->color();
}

// A fillable gauge starts empty and a solidity gauge full. The set-up leaves the authored height
// of 0.5 but sets z to 0 and the background's x to 1. The solidity gauge brings its own colours,
// so its Init needs only the maximum.
TEST(GaugeViewTest, BarsStartAtTheirKindsScaleAndInitDrawsThePoints) {
    testing::TestEngine engine;
    auto fill = MakeGauge<FillableGauge>(*engine);
    EXPECT_FLOAT_EQ(fill.WonX(), 0.0f);
    EXPECT_FLOAT_EQ(fill.background->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(fill.won->transform().localScale().y, 0.5f);
    EXPECT_FLOAT_EQ(fill.won->transform().localScale().z, 0.0f);
    fill.gauge->Init(false, 100, kBackground, kDelta, kWon, kLost);
    EXPECT_FLOAT_EQ(fill.WonX(), 0.0f);
    EXPECT_FLOAT_EQ(fill.DeltaX(), 0.0f);
    EXPECT_FLOAT_EQ(SpriteColor(fill.won).g, 1.0f);
    EXPECT_FLOAT_EQ(SpriteColor(fill.background).b, 0.3f);

    auto solidity = MakeGauge<SolidityGaugeView>(*engine);
    solidity.gauge->Init(80);
    EXPECT_FLOAT_EQ(solidity.WonX(), GAUGE_FULL_X);
    EXPECT_FLOAT_EQ(solidity.DeltaX(), GAUGE_FULL_X);
    EXPECT_EQ(solidity.gauge->GetCurrentPoints(), 80);
    EXPECT_EQ(SpriteColor(solidity.delta).R8(), 220);
    EXPECT_EQ(SpriteColor(solidity.won).G8(), 207);
    EXPECT_EQ(SpriteColor(solidity.background).A8(), 0);
}

// Half of the maximum is a width of 1. The two phases run one after the other, and each check sits
// just past the end of one; the callback belongs to the end of the second, not to the first.
TEST(GaugeViewTest, AddAnimatesDeltaThenWonAndCallsBackAtTheEnd) {
    testing::TestEngine engine;
    auto f = MakeGauge<FillableGauge>(*engine);
    f.gauge->Init(false, 100, kBackground, kDelta, kWon, kLost);
    int callbacks = 0;
    f.gauge->AddPoints(50, [&] { ++callbacks; });
    EXPECT_TRUE(f.gauge->IsCurrentlyAddingPoints());
    TickSeconds(*engine, 0.85f);
    EXPECT_NEAR(f.DeltaX(), 1.0f, 1e-4f) << "delta bar first";
    EXPECT_LT(f.WonX(), 0.5f);
    EXPECT_EQ(callbacks, 0);
    TickSeconds(*engine, 0.85f);
    EXPECT_NEAR(f.WonX(), 1.0f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(f.gauge->IsCurrentlyAddingPoints());
}

// No frame is ticked here: with nothing to animate the callback must run inside the call, or a
// caller waiting for it would never go on.
TEST(GaugeViewTest, AddingNothingCallsBackAtOnceWithoutAnimation) {
    testing::TestEngine engine;
    auto f = MakeGauge<FillableGauge>(*engine);
    f.gauge->Init(false, 100, kBackground, kDelta, kWon, kLost);
    int callbacks = 0;
    f.gauge->AddPoints(0, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(f.gauge->IsAnimating());
}

// 250 of 100 points would be a width of 5; both bars stop at the full 2.
TEST(GaugeViewTest, OverfullAddDrawsFullBars) {
    testing::TestEngine engine;
    auto f = MakeGauge<FillableGauge>(*engine);
    f.gauge->Init(false, 100, kBackground, kDelta, kWon, kLost);
    f.gauge->AddPoints(250, {});
    TickSeconds(*engine, 2.0f);
    EXPECT_NEAR(f.WonX(), GAUGE_FULL_X, 1e-4f);
    EXPECT_NEAR(f.DeltaX(), GAUGE_FULL_X, 1e-4f);
}

// A removal runs in the opposite order to an add: the won bar drops first, to 60% or 1.2, and the
// delta bar follows. Removing 500 from the remaining 60 leaves 0, not a negative count or width.
TEST(GaugeViewTest, RemovalWithNoAddMovesWonFirstThenDeltaAndStopsAtZero) {
    testing::TestEngine engine;
    auto f = MakeGauge<SolidityGaugeView>(*engine);
    f.gauge->Init(100);
    f.gauge->RemovePoints(40);
    TickSeconds(*engine, 1.05f);
    EXPECT_NEAR(f.WonX(), 1.2f, 1e-4f);
    EXPECT_GT(f.DeltaX(), 1.9f) << "the lost part stays in the delta colour until it catches up";
    TickSeconds(*engine, 1.05f);
    EXPECT_NEAR(f.DeltaX(), 1.2f, 1e-4f);
    f.gauge->RemovePoints(500);
    EXPECT_EQ(f.gauge->GetCurrentPoints(), 0);
    TickSeconds(*engine, 2.1f);
    EXPECT_NEAR(f.WonX(), 0.0f, 1e-4f);
    EXPECT_NEAR(f.DeltaX(), 0.0f, 1e-4f);
}

TEST(GaugeViewTest, RemovalDuringAnAddFinishesTheAddFirst) {
    testing::TestEngine engine;
    auto f = MakeGauge<FillableGauge>(*engine);
    f.gauge->Init(false, 100, kBackground, kDelta, kWon, kLost);
    bool removalStartedBeforeCallback = false;
    int callbacks = 0;
    f.gauge->AddPoints(60, [&] { ++callbacks; });
    // Stops inside the add's first phase, while the delta bar is still moving and the callback has
    // not run.
    TickSeconds(*engine, 0.3f);
    f.gauge->RemovePoints(20);
    // No frame has passed since RemovePoints, so the callback must have run within that call.
    removalStartedBeforeCallback = callbacks == 0;
    EXPECT_FALSE(removalStartedBeforeCallback) << "the add's callback runs before the removal animates";
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(f.gauge->IsCurrentlyAddingPoints());
    EXPECT_NEAR(f.DeletedX(), 1.2f, 1e-4f) << "deleted bar flashes the points before the removal";
    EXPECT_NEAR(f.WonX(), 1.2f, 1e-4f) << "the completed add left the won bar at 60";
    EXPECT_EQ(SpriteColor(f.deleted).r, 1.0f);
    EXPECT_EQ(SpriteColor(f.delta).g, 1.0f) << "delta keeps the add colour while an add animates";
    // The removal goes from 60 to 40 points, a width of 0.8. The count of callbacks stays at 1, so
    // the add that was cut short does not report its end a second time.
    TickSeconds(*engine, 0.85f);
    EXPECT_NEAR(f.WonX(), 0.8f, 1e-4f);
    EXPECT_NEAR(f.DeltaX(), 0.8f, 1e-4f);
    EXPECT_NEAR(f.DeletedX(), 0.0f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
}

// Filling by force leaves the bars at 30 points, a width of 0.6, although the count is 100. The
// next change animates towards the count: removing 25 makes the won bar grow to 75 points, or 1.5.
// Reset sets both back to 0 without waiting for a frame.
TEST(GaugeViewTest, ForceFillToMaxChangesTheCountNotTheBars) {
    testing::TestEngine engine;
    auto f = MakeGauge<FillableGauge>(*engine);
    f.gauge->Init(false, 100, kBackground, kDelta, kWon, kLost);
    f.gauge->AddPoints(30, {});
    TickSeconds(*engine, 1.7f);
    f.gauge->ForceFillToMax();
    EXPECT_EQ(f.gauge->GetGaugePoints(), 100);
    EXPECT_EQ(f.gauge->GetEmptyPoints(), 0);
    EXPECT_TRUE(f.gauge->HasReachedMax(0));
    EXPECT_NEAR(f.WonX(), 0.6f, 1e-4f);
    f.gauge->RemovePoints(25);
    TickSeconds(*engine, 1.7f);
    EXPECT_NEAR(f.WonX(), 1.5f, 1e-4f);
    f.gauge->Reset();
    EXPECT_EQ(f.gauge->GetGaugePoints(), 0);
    EXPECT_FLOAT_EQ(f.WonX(), 0.0f);
    EXPECT_FLOAT_EQ(f.DeltaX(), 0.0f);
}

// The floor gauge shows 130 points on a maximum of 100 as 30. Fever then puts these 30 into the
// shield, 5 more make 35, and the next 5 reach 40, which the wrap turns into 0.
TEST(GaugeViewTest, FillableGaugeReadsTheHoldersPointsWrappedIntoItsRange) {
    testing::TestEngine engine;
    auto& holder = ConstructionPointsHolder::Instance();
    // No listener is needed, as the shield is not broken in this test.
    holder.Init(100, 40, false, nullptr);
    auto floor = MakeGauge<FillableGauge>(*engine);
    floor.gauge->Init(false, 100, kBackground, kDelta, kWon, kLost);
    auto shield = MakeGauge<FillableGauge>(*engine);
    shield.gauge->Init(true, 40, kBackground, kDelta, kWon, kLost);
    holder.AddPoints(130);
    EXPECT_EQ(floor.gauge->GetCurrentPoints(), 30);
    holder.EnableFeverMode();
    holder.AddPoints(5);
    EXPECT_EQ(shield.gauge->GetCurrentPoints(), 35);
    holder.AddPoints(5);
    EXPECT_EQ(shield.gauge->GetCurrentPoints(), 0) << "a full shield wraps to 0";

    // With a maximum of 0 neither the wrap nor the percentage may divide by it; both give 0.
    auto empty = MakeGauge<FillableGauge>(*engine);
    empty.gauge->Init(false, 0, kBackground, kDelta, kWon, kLost);
    EXPECT_EQ(empty.gauge->GetCurrentPoints(), 0);
    EXPECT_FLOAT_EQ(empty.gauge->GetPointsPercentage(10), 0.0f);
}

// The fraction is multiplied by the full scale and then clamped: 1.5 x 2 = 3 becomes 2, and -0.5 x
// 2 = -1 becomes 0.
TEST(GaugeViewTest, AdjustedValueIsClampedToTheBarsFullScale) {
    EXPECT_FLOAT_EQ(AbstractGaugeView::GetAdjustedValueWithBounds(0.5f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(AbstractGaugeView::GetAdjustedValueWithBounds(1.5f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(AbstractGaugeView::GetAdjustedValueWithBounds(-0.5f, 2.0f), 0.0f);
}

} // namespace
} // namespace game
