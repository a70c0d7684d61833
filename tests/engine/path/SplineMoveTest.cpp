#include "engine/path/SplineMove.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

/// A path of three waypoints on a line, 2 units apart, and a follower at the origin.
class SplineMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* pathObject = GameObject::Create("Path");
        path = pathObject->AddComponent<PathManager>();
        path->SetWaypoints({path->CreatePoint("A", {0.0f, 2.0f, 0.0f}),
                            path->CreatePoint("B", {0.0f, 4.0f, 0.0f}),
                            path->CreatePoint("C", {0.0f, 6.0f, 0.0f})});
        mover = GameObject::Create("Mover")->AddComponent<SplineMove>();
    }
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i)
            engine.Tick(FRAME);
    }

    Engine engine;
    PathManager* path = nullptr;
    SplineMove* mover = nullptr;
};

TEST_F(SplineMoveTest, FollowsAtItsSpeedAndRaisesEachWaypointOnce) {
    std::vector<int> reached;
    mover->moveToPath = true;
    mover->SetSpeed(2.0f);
    mover->SetPath(path);
    for (size_t i = 0; i < 3; ++i)
        mover->AddWaypointListener(i, [&reached, i] { reached.push_back(static_cast<int>(i)); });
    Play(0.5f);
    EXPECT_NEAR(mover->transform().position().y, 1.0f, 0.05f) << "flying to the start point first";
    EXPECT_TRUE(reached.empty());
    Play(1.0f);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    Play(2.5f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(mover->transform().position().y, 6.0f, 1e-4f);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(mover->currentPoint, 2);
}

TEST_F(SplineMoveTest, ItsSpeedIsOnTheScreensPlaneWhateverDepthItCrosses) {
    // From depth 0 to a path 10 deep: the start point is 2 units away on the screen.
    GameObject* deep = GameObject::Create("DeepPath");
    auto* deepPath = deep->AddComponent<PathManager>();
    deepPath->SetWaypoints(
        {deepPath->CreatePoint("A", {0.0f, 2.0f, -10.0f}), deepPath->CreatePoint("B", {0.0f, 6.0f, -10.0f})});
    mover->moveToPath = true;
    mover->SetSpeed(2.0f);
    mover->SetPath(deepPath);
    Play(0.5f);
    EXPECT_NEAR(mover->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(mover->transform().position().z, -5.0f, 0.3f) << "the depth goes with the travel";
    Play(1.0f);
    EXPECT_NEAR(mover->transform().position().y, 3.0f, 0.05f) << "2 units a second along the path";
    EXPECT_NEAR(mover->transform().position().z, -10.0f, 1e-4f);
}

TEST_F(SplineMoveTest, StopsResumesAndRunsBackwardsFromItsStartPoint) {
    mover->reverse = true;
    mover->startPoint = 0;
    mover->SetSpeed(2.0f);
    mover->SetPath(path);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 6.0f)
        << "reversed, without moveToPath: at the last point";
    mover->Stop();
    Play(1.0f);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 6.0f);
    mover->Resume();
    Play(1.1f);
    EXPECT_NEAR(mover->transform().position().y, 3.8f, 0.05f);
    EXPECT_EQ(mover->currentPoint, 1) << "the path's waypoint B, passed on the way down";
}

// An ease shapes the progress over the path's duration (its length over the speed); Linear keeps the
// speed constant. On the 4-unit path at 2 units a second the run takes 2 s either way.
TEST_F(SplineMoveTest, AnEaseShapesTheRunAlongThePathWithinTheSameDuration) {
    struct Case {
        Ease ease;
        float yAfterOneSecond;
        float yAfterOneAndAHalf;
    };
    const Case cases[] = {
        {Ease::Linear, 4.0f, 5.0f},
        {Ease::InQuad, 3.0f, 2.0f + 4.0f * 0.5625f}, // a quarter, then 0.75 squared, of the way
        {Ease::InQuad, 3.0f, 2.0f + 4.0f * 0.5625f}, // a new path is run from its start again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        std::vector<int> reached;
        mover->moveToPath = false;
        mover->SetSpeed(2.0f);
        mover->SetEase(c.ease);
        mover->SetPath(path);
        for (size_t i = 0; i < 3; ++i)
            mover->AddWaypointListener(i, [&reached, i] { reached.push_back(static_cast<int>(i)); });
        Play(1.0f);
        EXPECT_NEAR(mover->transform().position().y, c.yAfterOneSecond, 0.05f);
        Play(0.5f);
        EXPECT_NEAR(mover->transform().position().y, c.yAfterOneAndAHalf, 0.05f);
        Play(0.55f);
        EXPECT_NEAR(mover->transform().position().y, 6.0f, 1e-4f);
        EXPECT_FALSE(mover->IsMoving());
        EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
        mover->ClearAllEvents();
    }
}

// A speed that cannot move leaves the follower where it is, with finite coordinates, frame after
// frame (a negative one used to divide by a zero distance and loop for ever).
TEST_F(SplineMoveTest, ASpeedNotAboveZeroMovesNothing) {
    for (float speed : {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        mover->transform().SetPosition({1.0f, 1.0f, 0.0f});
        mover->moveToPath = true;
        mover->SetSpeed(speed);
        mover->SetPath(path);
        int reached = 0;
        mover->AddWaypointListener(2, [&] {
            ++reached;
            mover->SetPath(path);
        });
        Play(1.0f);
        EXPECT_EQ(mover->transform().position().x, 1.0f) << speed;
        EXPECT_EQ(mover->transform().position().y, 1.0f) << speed;
        EXPECT_EQ(reached, 0) << speed;
        mover->ClearAllEvents();
    }
}

// A path whose points coincide, started again at its end by a listener as a patrol is, goes round
// at most twice in a frame instead of for ever.
TEST_F(SplineMoveTest, APatrolOnAPathOfOnePointEndsEachFrame) {
    PathManager* still = GameObject::Create("Still")->AddComponent<PathManager>();
    still->SetWaypoints(
        {still->CreatePoint("A", {1.0f, 1.0f, 0.0f}), still->CreatePoint("B", {1.0f, 1.0f, 0.0f})});
    mover->SetSpeed(2.0f);
    mover->SetPath(still);
    int laps = 0;
    mover->AddWaypointListener(1, [&] {
        ++laps;
        mover->SetPath(still);
    });
    Play(0.5f);
    EXPECT_GT(laps, 0);
    EXPECT_LE(laps, 3 * 30);
    EXPECT_EQ(mover->transform().position().y, 1.0f);
}

} // namespace
} // namespace engine
