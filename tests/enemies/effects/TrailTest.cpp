// A trail walks its points in order with a cursor and names them apart.

#include "enemies/effects/Trail.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {
namespace {

class TrailTest : public ::testing::Test {
protected:
    // Builds one child per name under the trail's object, all tagged "Waypoint". The order of the
    // names is the order of Points, and so the order in which the cursor walks.
    Trail* MakeTrail(const std::vector<std::string>& names) {
        engine::GameObject* object = engine::GameObject::Create("Trail");
        auto* trail = object->AddComponent<Trail>();
        for (const std::string& name : names) {
            engine::GameObject* point = engine::GameObject::Create(name, &object->transform());
            point->SetTag("Waypoint");
            trail->Points.push_back(point);
        }
        return trail;
    }

    // A member, so the engine is there before MakeTrail creates its first object and outlives the
    // body of the test.
    TestEngine run;
};

TEST_F(TrailTest, AnEmptyTrailHasNoPoint) {
    Trail* trail = MakeTrail({});
    EXPECT_FALSE(trail->HasNextPoint());
    EXPECT_EQ(trail->GetNextPoint(), nullptr);
    // The index starts at -1, one before the first point, so the first step lands on 0.
    EXPECT_EQ(trail->CurrentPointIndex(), -1);
    EXPECT_EQ(trail->GetCurrentPointName(), std::nullopt);
    EXPECT_EQ(trail->GetCurrentPointTag(), std::nullopt);
}

TEST_F(TrailTest, TheCursorWalksThePointsInOrderAndStopsAtTheLast) {
    Trail* trail = MakeTrail({"a", "b", "c"});
    EXPECT_EQ(trail->GetCurrentPointName(), std::nullopt) << "nothing under the cursor before the first step";
    std::vector<std::string> walked;
    while (trail->HasNextPoint()) {
        engine::GameObject* point = trail->GetNextPoint();
        ASSERT_NE(point, nullptr);
        walked.push_back(point->name());
        EXPECT_EQ(trail->GetCurrentPointName(), point->name());
        EXPECT_EQ(trail->GetCurrentPointTag(), "Waypoint");
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(trail->GetNextPoint(), nullptr);
    // The step that found nothing left the cursor on index 2, the last of three points, instead of
    // moving it to 3.
    EXPECT_EQ(trail->CurrentPointIndex(), 2);
    EXPECT_EQ(trail->GetCurrentPointName(), "c");
}

TEST_F(TrailTest, IdentificationIsAppendedToEveryPointAndAGonePointIsNone) {
    Trail* trail = MakeTrail({"p", "q"});
    // The calls add up instead of replacing each other: "p" becomes "p_7" and then "p_71".
    trail->SetIdentificationNumber("_7");
    trail->SetIdentificationNumber("1");
    EXPECT_EQ(trail->Points[0]->name(), "p_71");
    EXPECT_EQ(trail->Points[1]->name(), "q_71");

    // After the tick the entry stays in Points but holds nothing. HasNextPoint still counts it,
    // and the step onto it returns null yet moves the cursor to 0, so the following step reaches
    // "q_71".
    engine::Destroy(trail->Points[0].Get());
    run.Tick(1);
    EXPECT_TRUE(trail->HasNextPoint());
    EXPECT_EQ(trail->GetNextPoint(), nullptr);
    EXPECT_EQ(trail->GetCurrentPointName(), std::nullopt);
    EXPECT_EQ(trail->GetCurrentPointTag(), std::nullopt);
    ASSERT_NE(trail->GetNextPoint(), nullptr);
    EXPECT_EQ(trail->GetCurrentPointName(), "q_71");
}

} // namespace
} // namespace game::testing
