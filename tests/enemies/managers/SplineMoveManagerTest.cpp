/*
 * Checks how an enemy's mover loads, stretches and shortens the path it follows. The fixture turns
 * a list of heights into waypoints and gives them to the mover; a test then reshapes that path
 * towards a target and reads the result through the mover's current path. The engine is never
 * ticked, so the follower's progress is set by hand where it matters.
 */
#include "enemies/managers/SplineMoveManager.h"

#include "app/GameBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/core/LoadException.h"

#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

/// An enemy body with its follower and a path built in code.
class SplineMoveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameBindings::Install();
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->AddComponent<engine::SplineMove>();
        mover = body->AddComponent<SplineMoveManager>();
        pathObject = engine::GameObject::Create("Path");
        path = pathObject->AddComponent<engine::PathManager>();
    }
    // Waypoint i stands at x = i with height ys[i], so {10, 8, 4} gives (0, 10), (1, 8), (2, 4).
    void Heights(const std::vector<float>& ys) {
        std::vector<engine::GameObject*> points;
        for (size_t i = 0; i < ys.size(); ++i)
            points.push_back(
                path->CreatePoint("P" + std::to_string(i), {static_cast<float>(i), ys[i], 0.0f}));
        path->SetWaypoints(points);
        mover->ChangePath(path, 0);
    }
    std::vector<float> PathHeights() const {
        std::vector<float> ys;
        for (size_t i = 0; i < mover->Path()->Count(); ++i)
            ys.push_back(mover->Path()->Point(i).y);
        return ys;
    }

    engine::Engine engine;
    SplineMoveManager* mover = nullptr;
    engine::GameObject* pathObject = nullptr;
    engine::PathManager* path = nullptr;
};

TEST_F(SplineMoveManagerTest, AMissingPathResourceIsALoadError) {
    EXPECT_THROW(mover->Init(nullptr, "Paths/Thief/NoSuchPath"), LoadException);
}

TEST_F(SplineMoveManagerTest, StretchingPutsTheLastWaypointAtTheTargetHeight) {
    Heights({10.0f, 8.0f, 4.0f});
    // The first height stays and the others scale around it. The drop from 10 to 4 becomes 10 to
    // 7, a factor of 0.5, so the middle goes from 8 to 10 - 2 * 0.5 = 9.
    mover->ChangePath(engine::Vec3{0.0f, 7.0f, 0.0f});
    const std::vector<float> ys = PathHeights();
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_FLOAT_EQ(ys[0], 10.0f);
    EXPECT_FLOAT_EQ(ys[1], 9.0f);
    EXPECT_FLOAT_EQ(ys[2], 7.0f);
}

TEST_F(SplineMoveManagerTest, AFlatPathIsNotStretched) {
    Heights({5.0f, 3.0f, 5.0f});
    // First and last heights are equal, so the stretch factor would divide by 5 - 5 = 0. The path
    // must stay as it was, even with a dip in the middle and a target at another height.
    mover->ChangePath(engine::Vec3{0.0f, 1.0f, 0.0f});
    EXPECT_EQ(PathHeights(), (std::vector<float>{5.0f, 3.0f, 5.0f}));
}

TEST_F(SplineMoveManagerTest, ShorteningKeepsTheWaypointsAheadAndEndsAtTheTarget) {
    struct Case {
        int current;
        size_t entries;
        bool extraPoint;
    };
    for (const Case& c : {Case{1, 3, false}, Case{4, 2, true}}) {
        // Built anew for each case, so the second doesn't start from the path the first one
        // shortened.
        Heights({0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f});
        mover->Follower()->currentPoint = c.current;
        mover->UpdatePathWithTargetPosition({9.0f, 9.0f, 0.0f});
        // ASSERT, because the entry count is used as an index below.
        ASSERT_EQ(mover->Path()->Count(), c.entries) << c.current;
        EXPECT_EQ(mover->Path()->waypoints.front().Get()->name() == "extraPoint", c.extraPoint) << c.current;
        // From current point 1 the new path begins at the waypoint after it, height 2. From
        // current point 4 it has just two entries, the extra point and the target.
        if (!c.extraPoint) {
            EXPECT_FLOAT_EQ(mover->Path()->Point(0).y, 2.0f);
        }
        EXPECT_FLOAT_EQ(mover->Path()->Point(c.entries - 1).y, 9.0f);
    }
}

} // namespace
} // namespace game
