/*
 * Follows solidity from a percentage removal through to the gauge and the listener. The manager
 * turns the percentage into points and lowers its total at once, while the gauge reaches the new
 * position over the following ticks.
 */
#include "level/SolidityManager.h"

#include "GaugeTestSupport.h"
#include "engine/core/Engine.h"
#include "level/interfaces/ISolidityManagerListener.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct EmptyListener : ISolidityManagerListener {
    int calls = 0;
    void OnSolidityPointsEmpty() override { ++calls; }
};

TEST(SolidityManagerTest, RemovalsAnimateTheGaugeAndEmptySolidityIsReportedEachTime) {
    testing::TestEngine engine;
    auto gauge = testing::MakeGauge<SolidityGaugeView>(*engine);
    engine->BeginConstruction();
    auto* manager = engine::GameObject::Create("Solidity")->AddComponent<SolidityManager>();
    manager->SolidityGaugeGameObject = gauge.root;
    engine->EndConstruction();
    EmptyListener listener;
    manager->Init(200, &listener);
    EXPECT_FLOAT_EQ(gauge.WonX(), testing::GAUGE_FULL_X);

    // 25% of 200 is 50, which leaves 150.
    manager->RemoveSolidityPointsFromPercentage(25.0f);
    EXPECT_EQ(manager->GetCurrentSolidityPoints(), 150);
    // The gauge moves over time, so its position is read only after 2.1 seconds of ticks.
    testing::TickSeconds(*engine, 2.1f);
    EXPECT_NEAR(gauge.WonX(), 1.5f, 1e-4f);
    EXPECT_EQ(listener.calls, 0);

    // The percentage is of the initial 200, not of what remains: 75% takes 150 and leaves exactly
    // 0, where 75% of 150 would not.
    manager->RemoveSolidityPointsFromPercentage(75.0f);
    EXPECT_EQ(manager->GetCurrentSolidityPoints(), 0);
    EXPECT_EQ(listener.calls, 1) << "exactly 0 left is empty";
    // The total stays at 0, yet the listener is called again, so it must cope with repeated
    // reports.
    manager->RemoveSolidityPointsFromPercentage(10.0f);
    EXPECT_EQ(manager->GetCurrentSolidityPoints(), 0);
    EXPECT_EQ(listener.calls, 2);
    testing::TickSeconds(*engine, 2.1f);
    EXPECT_NEAR(gauge.WonX(), 0.0f, 1e-4f);
}

} // namespace
} // namespace game
