#include "level/scaffolding/ScaffoldingGaugeManager.h"

#include "../GaugeTestSupport.h"
#include "engine/core/Engine.h"
#include "level/ConstructionPointsHolder.h"
#include "level/interfaces/IConstructionPointsHolderListener.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

using testing::TickSeconds;

constexpr int FLOOR_POINTS = 100;
constexpr int SHIELD_POINTS = 60;
constexpr int LAST_FLOOR = 3;

// The site's part of the floor cycle, as the construction site runs it: points go to the holder at
// once and queue on the gauge; the gauge's completion asks for the floor; the last floor starts
// fever; a shield break queues the excess removal on the floor gauge.
class ScaffoldingGaugeManagerTest : public ::testing::Test, public IConstructionPointsHolderListener {
protected:
    testing::TestEngine engine;
    ConstructionPointsHolder& holder = ConstructionPointsHolder::Instance();
    testing::GaugeFixture<FillableGauge> floor;
    testing::GaugeFixture<FillableGauge> shield;
    ScaffoldingGaugeManager* manager = nullptr;
    std::vector<int> floorsBuiltAtFrame;
    int floors = 0;
    int shieldBreaks = 0;
    int frame = 0;

    void SetUp() override { Build(true); }

    void Build(bool canBuildFloors) {
        holder.Init(FLOOR_POINTS, SHIELD_POINTS, !canBuildFloors, this);
        floor = testing::MakeGauge<FillableGauge>(*engine);
        shield = testing::MakeGauge<FillableGauge>(*engine);
        engine->BeginConstruction();
        engine::GameObject* host = engine::GameObject::Create("ScaffoldingGauge");
        manager = host->AddComponent<ScaffoldingGaugeManager>();
        manager->FloorConstructionPointsIndicatorGameObject = floor.root;
        manager->ShieldProtectionPointsIndicatorGameObject = shield.root;
        manager->ShieldProtectionPointsGaugeContainerGameObject =
            engine::GameObject::Create("ShieldContainer");
        engine->EndConstruction();
        manager->Init(canBuildFloors);
    }

    void AddPoints(int points) {
        holder.AddPoints(points);
        manager->AddPoints(points, [this] { BuildNewFloorIfPossible(); });
    }

    void BuildNewFloorIfPossible() {
        if (!holder.CanBuildFloor())
            return;
        ++floors;
        floorsBuiltAtFrame.push_back(frame);
        holder.OnNewFloorBuilt();
        if (floors == LAST_FLOOR) {
            holder.EnableFeverMode();
            manager->EnableFeverMode();
        } else {
            holder.AdjustExcessiveConstructionPoints();
        }
    }

    void Damage(int lost) {
        manager->RemovePoints(lost);
        holder.RemovePoints(lost);
    }

    void OnAllProtectionPointsLost() override {
        ++shieldBreaks;
        --floors;
        manager->DisableFeverMode();
        manager->RemovePoints(holder.ExceededLostProtectionPoints());
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine->Tick(1.0f / 60.0f);
            ++frame;
        }
    }
};

TEST_F(ScaffoldingGaugeManagerTest, FloorAppearsOnlyWhenTheFillAnimationReachesTheTop) {
    Run(0.1f);
    AddPoints(60);
    Run(2.0f);
    EXPECT_EQ(floors, 0);
    AddPoints(40);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 100) << "the holder counts at once";
    Run(1.0f);
    EXPECT_EQ(floors, 0) << "the won bar is still climbing";
    Run(1.0f);
    EXPECT_EQ(floors, 1);
    Run(0.2f);
    EXPECT_EQ(floor.gauge->GetGaugePoints(), 0) << "the gauge resets after the floor";
    EXPECT_FLOAT_EQ(floor.WonX(), 0.0f);
}

TEST_F(ScaffoldingGaugeManagerTest, AddsArrivingDuringAFillPlayOneAfterTheOther) {
    Run(0.1f);
    AddPoints(30);
    Run(0.2f);
    AddPoints(30);
    Run(1.5f);
    EXPECT_NEAR(floor.WonX(), 0.6f, 1e-3f) << "the first add finished alone";
    EXPECT_EQ(manager->HandledAddOperationsCount(), 1);
    Run(1.8f);
    EXPECT_NEAR(floor.WonX(), 1.2f, 1e-3f);
    EXPECT_EQ(manager->HandledAddOperationsCount(), 2);
}

TEST_F(ScaffoldingGaugeManagerTest, PointsToFloorsOverAWholeLevelThenFeverAndAShieldBreak) {
    Run(0.1f);
    // Steps of 45 points: floors are due at 100, 200 and 300 points, each overflow carried on.
    for (int step = 0; step < 8; ++step) {
        AddPoints(45);
        Run(4.0f);
    }
    EXPECT_EQ(floors, LAST_FLOOR);
    EXPECT_EQ(floorsBuiltAtFrame.size(), 3u);
    EXPECT_TRUE(holder.IsFeverMode());
    // 360 points: 300 for three floors, the 60 over the last floor become the full shield.
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), 60);

    // During fever the points go to the shield and build nothing more.
    Damage(20);
    Run(2.0f);
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), 40);
    AddPoints(10);
    Run(2.0f);
    EXPECT_EQ(holder.GetCurrentProtectionPoints(), 50);
    EXPECT_EQ(floors, LAST_FLOOR);

    // A hit of 70 breaks the shield: the 20 beyond it come off the floor once.
    Damage(70);
    EXPECT_EQ(shieldBreaks, 1);
    EXPECT_FALSE(holder.IsFeverMode());
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 80);
    Run(4.0f);
    EXPECT_EQ(floor.gauge->GetGaugePoints(), holder.GetCurrentConstructionPoints())
        << "floor gauge and holder agree after a shield break";
    EXPECT_NEAR(floor.WonX(), 1.6f, 1e-3f);

    // Back to normal: 20 more points rebuild the last floor and start fever again.
    AddPoints(20);
    Run(4.0f);
    EXPECT_EQ(floors, LAST_FLOOR);
    EXPECT_TRUE(holder.IsFeverMode());
}

TEST_F(ScaffoldingGaugeManagerTest, OverflowBuildsResetsAndCarriesTheLeftoverAfterEarlierAdds) {
    Run(0.1f);
    AddPoints(80);
    Run(0.1f);
    AddPoints(50);
    Run(0.1f);
    AddPoints(10);
    Run(8.0f);
    EXPECT_EQ(floors, 1);
    // 140 points: one floor, then the 30 leftover and the 10 land on the fresh gauge.
    EXPECT_EQ(floor.gauge->GetGaugePoints(), 40);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 40);
    EXPECT_NEAR(floor.WonX(), 0.8f, 1e-3f);
}

TEST_F(ScaffoldingGaugeManagerTest, OneAddWorthSeveralFloorsBuildsEachOfThem) {
    // 230 points at once: the leftovers 130 and 30 must still ask for their floors, or the holder
    // would run ahead of the tower and the gauge.
    Run(0.1f);
    AddPoints(230);
    Run(10.0f);
    EXPECT_EQ(floors, 2);
    EXPECT_EQ(floor.gauge->GetGaugePoints(), 30);
    EXPECT_EQ(holder.GetCurrentConstructionPoints(), 30);
}

TEST_F(ScaffoldingGaugeManagerTest, FreezeWhenFullStallsTheQueueUntilUnfrozen) {
    Run(0.1f);
    manager->FreezeWhenFull = true;
    AddPoints(100);
    AddPoints(20);
    Run(4.0f);
    EXPECT_EQ(floors, 0);
    EXPECT_EQ(manager->HandledAddOperationsCount(), 0);
    manager->Unfreeze();
    Run(4.0f);
    EXPECT_EQ(floors, 1);
    EXPECT_EQ(floor.gauge->GetGaugePoints(), 20);
}

class ScaffoldingGaugeManagerNoBuildTest : public ScaffoldingGaugeManagerTest {
protected:
    void SetUp() override { Build(false); }
};

TEST_F(ScaffoldingGaugeManagerNoBuildTest, GaugeFillsAndStaysFullWithoutRequestingFloors) {
    Run(0.1f);
    AddPoints(70);
    AddPoints(70);
    Run(6.0f);
    EXPECT_EQ(floors, 0);
    EXPECT_EQ(floor.gauge->GetGaugePoints(), 100);
    EXPECT_EQ(manager->QueuedOperationsCount(), 0u) << "the leftover is dropped, not queued for ever";
    EXPECT_EQ(manager->HandledAddOperationsCount(), 2);
    AddPoints(10);
    Run(2.0f);
    EXPECT_EQ(manager->HandledAddOperationsCount(), 3);
    EXPECT_EQ(manager->QueuedOperationsCount(), 0u);
    EXPECT_NEAR(floor.WonX(), testing::GAUGE_FULL_X, 1e-3f);
}

} // namespace
} // namespace game
