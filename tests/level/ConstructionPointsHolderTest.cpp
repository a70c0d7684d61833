/*
 * Checks how construction points and the protective shield share one holder. The holder is a
 * single instance that keeps its counts in a shared data record, so each test starts with Init to
 * clear what an earlier one left. In normal mode points are added to and taken from the floor.
 * EnableFeverMode fills the floor, turns the excess into protection and sends later points to the
 * shield. When the shield breaks, the holder takes what is left of the loss from the floor, ends
 * fever and tells its listener.
 */
#include "level/ConstructionPointsHolder.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Engine.h"
#include "frame/records/InGameConstructionData.h"
#include "level/ConstructionPointsUtils.h"
#include "level/interfaces/IConstructionPointsHolderListener.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Notes the holder's state at the moment of the call, which shows whether the holder had finished
// its changes before telling the listener. The starting values -1 and true differ from the
// expected ones, so a call that never comes cannot pass.
struct ShieldListener : IConstructionPointsHolderListener {
    int calls = 0;
    int constructionPointsAtCall = -1;
    bool feverAtCall = true;
    void OnAllProtectionPointsLost() override {
        ++calls;
        auto& holder = ConstructionPointsHolder::Instance();
        constructionPointsAtCall = holder.GetCurrentConstructionPoints();
        feverAtCall = holder.IsFeverMode();
    }
};

class ConstructionPointsHolderTest : public ::testing::Test {
protected:
    // Declared first because members are built in this order: the engine exists before the holder
    // is fetched.
    testing::TestEngine engine;
    ShieldListener listener;
    ConstructionPointsHolder& holder = ConstructionPointsHolder::Instance();
};

// The record is filled with leftovers through the asset itself, which proves that the holder works
// on that shared object. The excess of 12 survives Init, so a caller must not take it for a value
// of the new level.
TEST_F(ConstructionPointsHolderTest, InitResetsTheSharedRecordButNotTheShieldExcess) {
    auto& data = engine::DataAssets::Load<InGameConstructionData>(InGameConstructionData::NAME);
    data.CurrentConstructionPoints = 7;
    data.LastBuiltFloor = 3;
    data.LastValidatedFloor = 3;
    data.LevelMode = LevelMode::FEVER;
    holder.SetExceededLostProtectionPoints(12);
    holder.Init(100, 50, false, &listener);
    EXPECT_EQ(data.CurrentConstructionPoints, 0);
    EXPECT_EQ(data.LastBuiltFloor, 0);
    EXPECT_EQ(data.LastValidatedFloor, 0);
    EXPECT_EQ(data.LevelMode, LevelMode::NORMAL);
    EXPECT_EQ(holder.ExceededLostProtectionPoints(), 12);
    holder.AddPoints(30);
    EXPECT_EQ(data.CurrentConstructionPoints, 30);
}

// Without the limit 130 points may stand on a floor of 100, and the adjustment keeps the 30 above
// it. Adjusting again changes nothing, as 30 is below a floor's cost. With the limit the add
// itself stops at 100 and nothing carries over.
TEST_F(ConstructionPointsHolderTest, ConstructionPointsCarryOverUnlessLimited) {
    holder.Init(100, 50, false, &listener);
    holder.AddPoints(130);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 130);
    holder.AdjustExcessiveConstructionPoints();
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 30);
    holder.AdjustExcessiveConstructionPoints();
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 30);

    holder.Init(100, 50, true, &listener);
    holder.AddPoints(130);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 100);
}

// Outside fever a loss larger than the held points stops at 0 and is not reported as a broken
// shield.
TEST_F(ConstructionPointsHolderTest, RemovalNeverGoesBelowZero) {
    holder.Init(100, 50, false, &listener);
    holder.AddPoints(20);
    holder.RemovePoints(35);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 0);
    EXPECT_EQ(listener.calls, 0);
}

// CanBuildFloor is more than a question: a yes marks the next floor as validated, and further
// requests are refused until OnNewFloorBuilt catches up. This keeps one set of points from
// starting two builds.
TEST_F(ConstructionPointsHolderTest, FloorValidationWaitsForTheBuildReport) {
    holder.Init(100, 50, false, &listener);
    holder.AddPoints(99);
    EXPECT_FALSE(holder.CanBuildFloor());
    holder.AddPoints(1);
    EXPECT_TRUE(holder.CanBuildFloor());
    EXPECT_FALSE(holder.CanBuildFloor()) << "a second request before the floor is reported built";
    EXPECT_EQ(holder.GetLastValidatedFloor(), 1);
    holder.OnNewFloorBuilt();
    // The 100 points are still held, since neither the validation nor the build report spends
    // them, so the next floor is granted as well.
    EXPECT_TRUE(holder.CanBuildFloor());
    EXPECT_EQ(holder.GetLastValidatedFloor(), 2);
}

struct FeverCase {
    int constructionPoints;
    int expectedProtection;
};

class EnableFeverModeTest : public ConstructionPointsHolderTest,
                            public ::testing::WithParamInterface<FeverCase> {};

// The floor always ends at exactly 100, even when only 60 points were held. Of 120 points 20
// become protection; of 400 the excess would be 300, but the shield takes only 50.
TEST_P(EnableFeverModeTest, ExcessBecomesProtectionCappedAtTheShieldMaximum) {
    holder.Init(100, 50, false, &listener);
    holder.AddPoints(GetParam().constructionPoints);
    holder.EnableFeverMode();
    EXPECT_TRUE(holder.IsFeverMode());
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 100);
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), GetParam().expectedProtection);
    // In fever the maximum asked for is the shield's, not the floor's 100.
    EXPECT_EQ(holder.GetMaxPoints(), 50);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnableFeverModeTest,
                         ::testing::Values(FeverCase{60, 0}, FeverCase{100, 0}, FeverCase{120, 20},
                                           FeverCase{150, 50}, FeverCase{400, 50}));

// The 10 points of excess start the shield. The first 25 make 35, the next would make 60 and are
// cut to 50, and the surplus does not flow back to the floor.
TEST_F(ConstructionPointsHolderTest, FeverAddsGoToTheShieldUpToItsMaximum) {
    holder.Init(100, 50, false, &listener);
    holder.AddPoints(110);
    holder.EnableFeverMode();
    holder.AddPoints(25);
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), 35);
    holder.AddPoints(25);
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), 50);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 100);
}

// From a shield of 30 the first hit leaves 20. The second, of 45, exceeds it by 25, which comes
// off the floor: 100 - 25 = 75. After that fever is over, so a loss of 5 hits the floor directly,
// without taking the 25 again or calling the listener twice.
TEST_F(ConstructionPointsHolderTest, ShieldBreakTakesTheExcessFromTheFloorOnceAndEndsFever) {
    holder.Init(100, 50, false, &listener);
    holder.AddPoints(130);
    holder.EnableFeverMode();
    holder.RemovePoints(10);
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), 20);
    EXPECT_EQ(listener.calls, 0);
    holder.RemovePoints(45);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(listener.feverAtCall);
    EXPECT_EQ(listener.constructionPointsAtCall, 75) << "the excess is taken before the listener hears";
    EXPECT_EQ(holder.ExceededLostProtectionPoints(), 25);
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), 0);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 75);
    holder.RemovePoints(5);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 70);
}

// A shield at exactly 0 counts as broken: fever ends and the listener is called, though nothing is
// left over to take from the floor.
TEST_F(ConstructionPointsHolderTest, ShieldRemovalLandingOnZeroEndsFeverWithNoExcess) {
    holder.Init(100, 50, false, &listener);
    holder.AddPoints(120);
    holder.EnableFeverMode();
    holder.RemovePoints(20);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(holder.IsFeverMode());
    EXPECT_EQ(holder.ExceededLostProtectionPoints(), 0);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 100);
}

// The percentage refers to the floor's cost, not to the held points: 10% of 200 is 20, while 50%
// would be 100 and is cut to the 30 held. A floor cost of 0 gives 0.
TEST_F(ConstructionPointsHolderTest, LoosablePointsNeverExceedTheHeldPoints) {
    holder.Init(200, 50, false, &listener);
    holder.AddPoints(30);
    EXPECT_EQ(holder.GetLoosableConstructionPoints(10.0f), 20);
    EXPECT_EQ(holder.GetLoosableConstructionPoints(50.0f), 30);
    holder.Init(0, 50, false, &listener);
    EXPECT_EQ(holder.GetLoosableConstructionPoints(50.0f), 0);
}

// The leftover is 0 rather than negative when points are short. Exactly the cost is enough, but
// 99.5 is not rounded up to it.
TEST(ConstructionPointsUtilsTest, FloorArithmetic) {
    EXPECT_EQ(ConstructionPointsUtils::GetLeftoverPointsWhenFloorIsValidated(100, 130), 30);
    EXPECT_EQ(ConstructionPointsUtils::GetLeftoverPointsWhenFloorIsValidated(100, 100), 0);
    EXPECT_EQ(ConstructionPointsUtils::GetLeftoverPointsWhenFloorIsValidated(100, 99), 0);
    EXPECT_TRUE(ConstructionPointsUtils::HasEnoughPointsForFloor(100, 100.0f));
    EXPECT_FALSE(ConstructionPointsUtils::HasEnoughPointsForFloor(100, 99.5f));
    EXPECT_EQ(ConstructionPointsUtils::GetLostPointsFromPercentageRelativeToFloor(200, 12.5f), 25);
}

} // namespace
} // namespace game
