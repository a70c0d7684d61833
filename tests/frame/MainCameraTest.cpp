/*
 * Steps the main camera through zooms, idle breathing, following a target and moves up and down,
 * and reads its height and view size between the steps. Moves are tweens, so most tests look once
 * before the expected end and once slightly after it. IsWaiting tells whether a move is under way,
 * and IsBreathingEnabled whether the idle motion may run. Listener tests use a strict mock, so a
 * notification that is not expected fails them.
 */
#include "frame/cameras/MainCamera.h"

#include "engine/tween/Tweens.h"
#include "tests/frame/CameraTestSupport.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using ::testing::FloatEq;
using ::testing::InSequence;
using ::testing::StrictMock;

class MockCameraListener : public ILevelCameraListener {
public:
    MOCK_METHOD(void, OnCameraMoving, (float, float, float, engine::Ease), (override));
    MOCK_METHOD(void, OnCameraEndMoving, (), (override));
};

// Lets a test set the position that followers read without building a real floor.
class Floor : public AbstractTargetToFollow {
public:
    void Place(engine::Vec3 position) { SetTargetPositionForFollower(position); }
};

class MainCameraTest : public testing::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        main = cameraObject->AddComponent<MainCamera>();
        Frames(1); // start: view size 9.5, viewport checked
    }

    Floor* MakeFloor(engine::Vec3 position) {
        auto* floor = engine::GameObject::Create("Floor")->AddComponent<Floor>();
        floor->Place(position);
        return floor;
    }

    // Refers to a component of the current engine, so a test that calls TearDown itself must set
    // it again before using it.
    MainCamera* main = nullptr;
};

TEST_F(MainCameraTest, UnzoomIfNeededAtTheStandardSizeCallsBackAtOnceWithoutATween) {
    main->StopBreathingAnimation(); // the first breath, made in the start frame
    ASSERT_EQ(engine::Tweens::ActiveCount(), 0u);
    int called = 0;
    // The view is already 9.5, so there is nothing to tween and the callback comes before the call
    // returns.
    main->UnzoomIfNeeded([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(main->IsWaiting());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.5f);
}

TEST_F(MainCameraTest, ZoomInThenUnzoomIfNeededTweensBackAndCallsBackAtTheEnd) {
    auto* bounds = engine::GameObject::Create("ScreenBounds");
    // Inactive from the start, so finding it active at the end proves that the finished zoom
    // switched it on.
    bounds->SetActive(false);
    main->ScreenBoundsGameObject = bounds;

    main->ZoomIn();
    EXPECT_TRUE(main->IsWaiting());
    Seconds(0.5f);
    EXPECT_GT(camera->orthographicSize(), 9.0f);
    EXPECT_LT(camera->orthographicSize(), 9.5f);
    EXPECT_FALSE(bounds->activeSelf());
    // Brings the total to 1.05 s, a little past the end of the zoom, so a frame of lag cannot fail
    // the check.
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.0f);
    EXPECT_FALSE(main->IsWaiting());
    EXPECT_TRUE(main->IsBreathingEnabled());
    EXPECT_TRUE(bounds->activeSelf());

    int called = 0;
    main->UnzoomIfNeeded([&] { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(main->IsWaiting());
    Seconds(0.9f);
    EXPECT_EQ(called, 0);
    Seconds(0.15f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.5f);
    EXPECT_FALSE(main->IsWaiting());
}

TEST_F(MainCameraTest, IdleBreathingGoesDownThenUpAroundTheRestHeight) {
    // The first breath was made in the start frame and moves from the next one.
    // Each breath starts on the frame after the last one ended: a frame's lag per breath.
    Seconds(1.5f);
    EXPECT_NEAR(CameraY(), -0.1f, 1e-3f); // half way along an in-out ease
    Seconds(1.5f);
    EXPECT_NEAR(CameraY(), -0.2f, 1e-5f);
    Seconds(1.5f);
    // The ease is fastest half way, where the lag of a frame shows most; hence a wider tolerance
    // than at the turning points.
    EXPECT_NEAR(CameraY(), 0.0f, 2e-2f);
    Seconds(1.5f);
    EXPECT_NEAR(CameraY(), 0.2f, 1e-3f);
    Seconds(3.0f);
    EXPECT_NEAR(CameraY(), -0.2f, 1e-3f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1u);
}

TEST_F(MainCameraTest, ABreathEndingOnZeroStillRunsOneTweenAtATime) {
    // A rest height of +0.2 makes the first breath end at 0; one of -0.2 makes the second end there.
    for (float restY : {0.2f, -0.2f}) {
        SCOPED_TRACE(restY);
        // Restarting by hand gives each rest height a fresh engine and a first breath. The test
        // framework still makes its own SetUp and TearDown calls around the whole test.
        TearDown();
        SetUp();
        main->ChangeTarget(MakeFloor({0.0f, restY, 0.0f}));
        main->FollowTarget();
        Frames(60); // the follow move
        ASSERT_FLOAT_EQ(CameraY(), restY);
        ASSERT_TRUE(main->IsBreathingEnabled());

        float low = CameraY();
        float high = CameraY();
        // Covers 6 s at 60 frames a second, one breath down and one up, plus five frames for the
        // lag between breaths.
        for (int frame = 0; frame < 6 * 60 + 5; ++frame) {
            Frames(1);
            // Checked on each frame, since two overlapping tweens might last only briefly and
            // leave the final height correct.
            ASSERT_LE(engine::Tweens::ActiveCount(), 1u) << "frame " << frame;
            low = std::min(low, CameraY());
            high = std::max(high, CameraY());
        }
        EXPECT_NEAR(low, restY - 0.2f, 1e-5f);
        EXPECT_NEAR(high, restY + 0.2f, 1e-5f);
        EXPECT_NEAR(CameraY(), restY + 0.2f, 1e-3f); // down 3 s, up 3 s, just turned
    }
}

TEST_F(MainCameraTest, FollowTargetTellsListenersAndEndsWithTheBreathingBack) {
    StrictMock<MockCameraListener> listener;
    main->AddListener(&listener);
    Seconds(1.0f); // breathing: the camera is a little below 0
    const float y = CameraY();
    ASSERT_LT(y, 0.0f);

    main->ChangeTarget(MakeFloor({0.0f, 5.0f, 0.0f}));
    // The arguments are the distance still to go, the upper edge of the view on arrival (5 + 9.5 =
    // 14.5), the duration and the ease. OnCameraEndMoving is not expected, so a follow move that
    // sent it would fail here.
    EXPECT_CALL(listener, OnCameraMoving(FloatEq(5.0f - y), FloatEq(5.0f + 9.5f), FloatEq(1.0f),
                                         engine::Ease::InOutQuad));
    main->FollowTarget();
    EXPECT_TRUE(main->IsWaiting());
    EXPECT_FALSE(main->IsBreathingEnabled()); // the running breath was stopped
    EXPECT_EQ(main->TargetPosition(), (engine::Vec3{0.0f, 5.0f, 0.0f}));
    Frames(60); // 1 s
    EXPECT_FLOAT_EQ(CameraY(), 5.0f);
    EXPECT_FALSE(main->IsWaiting());
    EXPECT_TRUE(main->IsBreathingEnabled());
    Seconds(3.0f);
    EXPECT_NEAR(CameraY(), 4.8f, 1e-3f);
    // The listener lives on this test's stack, so it has to be removed before it goes out of
    // scope.
    main->RemoveListener(&listener);
}

TEST_F(MainCameraTest, TheRideDownToTheGroundTellsBothEndsAndLeavesTheBreathingOff) {
    StrictMock<MockCameraListener> listener;
    main->AddListener(&listener);
    // Stopped before the first breath has moved the camera, so the height is still 0 and the move
    // up ends at exactly 4.
    main->StopBreathingAnimation();
    Frames(1);
    // The strict listener is already registered, so this also shows that MoveUp does not notify
    // it. A null callback is accepted.
    main->MoveUp(4.0f, nullptr);
    Seconds(0.55f);
    ASSERT_FLOAT_EQ(CameraY(), 4.0f);
    ASSERT_FALSE(main->IsWaiting());

    {
        // The ride goes from 4 to -1, a distance of -5, and the upper edge ends at -1 + 9.5 = 8.5.
        // The duration comes from the starting height, 4 x 0.5 = 2 s, not from the five units
        // travelled.
        InSequence order;
        // 0.5 s per unit from y 4.
        EXPECT_CALL(listener,
                    OnCameraMoving(FloatEq(-5.0f), FloatEq(8.5f), FloatEq(2.0f), engine::Ease::InOutCubic));
        EXPECT_CALL(listener, OnCameraEndMoving());
    }
    main->MoveDownSlowly();
    EXPECT_TRUE(main->IsWaiting());
    Seconds(2.05f);
    EXPECT_FLOAT_EQ(CameraY(), -1.0f);
    EXPECT_FALSE(main->IsWaiting());
    // Two more seconds would be enough for a breath to shift the height visibly.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(CameraY(), -1.0f);
    EXPECT_EQ(main->TargetPosition(), (engine::Vec3{0.0f, -1.0f, 0.0f}));
    main->RemoveListener(&listener);
}

TEST_F(MainCameraTest, MoveUpCallsBackWhenItArrives) {
    Seconds(0.5f);
    // Breathing has already moved the camera, and MoveUp counts from where it is, so the expected
    // end is relative to this height.
    const float y = CameraY();
    int called = 0;
    main->MoveUp(2.0f, [&] { ++called; });
    EXPECT_FALSE(main->IsBreathingEnabled());
    Seconds(0.45f);
    EXPECT_EQ(called, 0);
    Seconds(0.1f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(CameraY(), y + 2.0f);
    Seconds(2.0f); // no breathing after a move up
    EXPECT_FLOAT_EQ(CameraY(), y + 2.0f);
}

TEST_F(MainCameraTest, TheTargetObjectSetInTheSceneIsFollowed) {
    // Set up again by hand because the target must be assigned before the camera's first frame,
    // which the normal SetUp has already run.
    TearDown();
    engine::Screen::SetSize(1080, 1920);
    Start({.tweens = true});
    cameraObject = engine::GameObject::Create("Main Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    MainCameraHolder::Instance().SetMainCamera(camera);
    Floor* floor = MakeFloor({0.0f, 3.0f, 0.0f});
    main = cameraObject->AddComponent<MainCamera>();
    main->TargetGameObject = &floor->gameObject();
    Frames(1);
    // The start step has turned the plain object into the component on it that can be followed.
    EXPECT_EQ(main->CameraTarget.Get(), floor);
    main->FollowTarget();
    Frames(60);
    EXPECT_FLOAT_EQ(CameraY(), 3.0f);
}

} // namespace
} // namespace game
