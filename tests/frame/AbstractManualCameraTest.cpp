/*
 * Puts a manual camera through drags, flings, glides and the touches that interrupt them, using a
 * subclass that clamps positions and records every reported move and kill. Tests press a scripted
 * touch so that the camera notes where it stood, then call the drag and swipe operations directly;
 * the last test lets real detectors make those calls. Running frames advances the animations, with
 * 30 frames making 0.5 s. Expected positions come from pixel distances divided by PIXELS_PER_UNIT,
 * about 101 pixels to a unit, and run opposite to the finger.
 */
#include "frame/cameras/AbstractManualCamera.h"

#include "engine/tween/Tweens.h"
#include "tests/frame/CameraTestSupport.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

using engine::ScriptedInputSource;
using engine::Vec3;
using Point = ScriptedInputSource::Point;
using When = ScriptedInputSource::When;

// Screen pixels per world unit with a view size of 9.5 on a 1920-pixel-high screen.
constexpr float PIXELS_PER_UNIT = 1920.0f / 19.0f;

// A map-like camera bounded to x in [-3, 3] and y in [-10, 10].
class BoundedCamera : public AbstractManualCamera {
public:
    struct Move {
        Vec3 target;
        float duration;
    };

    // The base goes first, since the detector pointers tested here are inherited. They stay null
    // when Start is called without detectors, and the camera then listens to nobody.
    void OnCreate() override {
        AbstractManualCamera::OnCreate();
        if (swipeDetector)
            swipeDetector->AddListener(this);
        if (dragDetector)
            dragDetector->AddListener(this);
    }

    // Storing the animation in the inherited goToAnimation is what lets the base ignore drags
    // while it runs and stop it on a touch.
    void GoTo(Vec3 position) { goToAnimation = engine::Tweens::Move(transform(), position, GO_TO_DURATION); }

    std::vector<Move> moves;
    int kills = 0;

protected:
    // Only x and y are bounded; z is not part of the result, and the tests expect it to stay at
    // -10.
    engine::Vec2 GetFuturePosition(Vec3 p) override {
        return {std::clamp(p.x, -3.0f, 3.0f), std::clamp(p.y, -10.0f, 10.0f)};
    }
    void OnMovedFromTouch(Vec3 target, float duration) override { moves.push_back({target, duration}); }
    void OnKillAnimations() override { ++kills; }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class AbstractManualCameraTest : public testing::CameraTest {
protected:
    /// The camera, started; without detectors the tests call its listener operations themselves.
    void Start(bool withDetectors = false) {
        {
            // The scope spans both AddComponent and the assignments below, so the camera is
            // created with its detector fields already filled in.
            engine::ConstructionScope scope;
            map = cameraObject->AddComponent<BoundedCamera>();
            if (withDetectors) {
                swipes = engine::GameObject::Create("SwipeDetector")->AddComponent<SwipeDetector>();
                drags = engine::GameObject::Create("DragDetector")->AddComponent<DragDetector>();
                map->SwipeDetectorGameObject = &swipes->gameObject();
                map->DragDetectorGameObject = &drags->gameObject();
            }
        }
        Frames(1);
    }

    /// A touch down (and up a frame later) away from the interface, on the next frame.
    void TouchDownNow(engine::Vec2 at = {540.0f, 960.0f}) {
        // Input is scheduled for a frame that has not run yet, hence the + 1. The two frames run
        // below cover the press and the release, so the touch is over on return while its starting
        // position remains noted.
        const uint64_t f = engine->FrameCount() + 1;
        script->TouchDown(When::AtFrame(f), Point::Pixels(at.x, at.y));
        script->TouchUp(When::AtFrame(f + 1), Point::Pixels(at.x, at.y));
        Frames(2);
    }

    Vec3 Position() const { return cameraObject->transform().position(); }

    SwipeDetector* swipes = nullptr;
    DragDetector* drags = nullptr;
    BoundedCamera* map = nullptr;
};

TEST_F(AbstractManualCameraTest, KnowsHalfTheVisibleWorldOnceStarted) {
    Start();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.5f);
    EXPECT_NEAR(map->ScreenHalfHeight(), 9.5f, 1e-4f);
    // The half width follows the 1080 by 1920 screen: 9.5 * 1080 / 1920 is about 5.34.
    EXPECT_NEAR(map->ScreenHalfWidth(), 9.5f * 1080.0f / 1920.0f, 1e-4f);
}

TEST_F(AbstractManualCameraTest, ADragFollowsTheFingerFromWhereTheTouchBeganWithinTheBounds) {
    Start();
    cameraObject->transform().SetPosition({1.0f, 2.0f, -10.0f});
    TouchDownNow();
    ExpectNear(map->CameraPositionOnClick(), {1.0f, 2.0f, -10.0f});
    EXPECT_EQ(map->kills, 1);

    // The finger goes 100 pixels right and 50 up, so the camera goes about 0.99 left and 0.49
    // down, from (1, 2) to roughly (0.01, 1.51). The world thus appears to stick to the finger.
    map->OnDragging({540, 960, 0}, {640, 1010, 0});
    ASSERT_EQ(map->moves.size(), 1u);
    const Vec3 expected{1.0f - 100.0f / PIXELS_PER_UNIT, 2.0f - 50.0f / PIXELS_PER_UNIT, -10.0f};
    ExpectNear(map->moves[0].target, expected);
    EXPECT_FLOAT_EQ(map->moves[0].duration, 0.2f);
    ExpectNear(Position(), expected);

    // Each drag event measures from the touch's start, not from the last event; x is bounded.
    map->OnDragging({540, 960, 0}, {1040, 960, 0});
    // 500 pixels are about 4.95 units, so x would be 1 - 4.95 = -3.95 and is held at -3. y is back
    // at 2 because this event has no vertical distance from the touch's start.
    ExpectNear(Position(), {-3.0f, 2.0f, -10.0f});
}

TEST_F(AbstractManualCameraTest, AFlingGoesTwiceTheSwipeAndIgnoresTouchesUntilItEnds) {
    Start();
    TouchDownNow();
    map->OnSwipeEndDetected({1.0f, 0.5f});
    ASSERT_EQ(map->moves.size(), 1u);
    // The swipe (1, 0.5) is doubled and reversed: from the origin it leads to (-2, -1).
    ExpectNear(map->moves[0].target, {-2.0f, -1.0f, -10.0f});
    EXPECT_FLOAT_EQ(map->moves[0].duration, 0.5f);
    EXPECT_TRUE(map->IsFlinging());
    const int killsBefore = map->kills;

    Frames(10);
    const Vec3 midway = Position();
    // Both calls arrive in the middle of the fling and must neither record a move nor shift the
    // camera.
    map->OnDragging({540, 960, 0}, {900, 960, 0});
    map->OnSwipeEndDetected({-1.0f, 0.0f});
    EXPECT_EQ(map->moves.size(), 1u);
    ExpectNear(Position(), midway);

    Frames(20); // 0.5 s in all
    ExpectNear(Position(), {-2.0f, -1.0f, -10.0f});
    EXPECT_FALSE(map->IsFlinging());
    // The fling's own end accounts for the one extra kill; the ignored drag and swipe add none.
    EXPECT_EQ(map->kills, killsBefore + 1);
    map->OnDragging({540, 960, 0}, {440, 960, 0}); // free again
    EXPECT_EQ(map->moves.size(), 2u);
}

TEST_F(AbstractManualCameraTest, ATouchDownStopsAFlingAndTheNextDragStartsFromWhereItStopped) {
    Start();
    TouchDownNow();
    map->OnSwipeEndDetected({1.0f, 0.0f});
    Frames(10);
    const Vec3 reached = Position();
    // These two bounds prove the fling was caught on its way, having left 0 without reaching -2.
    ASSERT_LT(reached.x, -0.1f);
    ASSERT_GT(reached.x, -2.0f);

    TouchDownNow();
    EXPECT_FALSE(map->IsFlinging());
    ExpectNear(map->CameraPositionOnClick(), reached);
    // Long enough for the whole 0.5 s fling, so one that was still running would show.
    Frames(30);
    ExpectNear(Position(), reached);

    map->OnDragging({540, 960, 0}, {540, 1060, 0});
    // A vertical drag keeps x where the fling stopped; 100 pixels up lower y by about 0.99.
    ExpectNear(Position(), {reached.x, -100.0f / PIXELS_PER_UNIT, -10.0f});
}

TEST_F(AbstractManualCameraTest, AGlideOfTheSubclassBlocksDragsUntilATouchDownKillsIt) {
    Start();
    map->GoTo({2.0f, 2.0f, -10.0f});
    Frames(5);
    // No touch came before these calls, so the running glide is what turns them away.
    map->OnDragging({540, 960, 0}, {640, 960, 0});
    map->OnSwipeEndDetected({1.0f, 0.0f});
    EXPECT_TRUE(map->moves.empty());
    EXPECT_FALSE(map->IsFlinging());

    const int killsBefore = map->kills;
    TouchDownNow();
    EXPECT_EQ(map->kills, killsBefore + 1);
    const Vec3 stopped = Position();
    Frames(60);
    ExpectNear(Position(), stopped);
    map->OnDragging({540, 960, 0}, {640, 960, 0});
    EXPECT_EQ(map->moves.size(), 1u);
}

TEST_F(AbstractManualCameraTest, TheDragDetectorDrivesTheCameraAndForgetsItOnceDestroyed) {
    Start(true);
    uint64_t f = engine->FrameCount() + 1;
    script->TouchDown(When::AtFrame(f), Point::Pixels(540, 960));
    script->TouchMove(When::AtFrame(f + 2), Point::Pixels(740, 960));
    script->TouchUp(When::AtFrame(f + 20), Point::Pixels(740, 960)); // too slow for a swipe
    Frames(22);
    ASSERT_FALSE(map->moves.empty());
    // 200 pixels are about 1.98 units, inside the bound of 3, so the clamp plays no part here.
    ExpectNear(Position(), {-200.0f / PIXELS_PER_UNIT, 0.0f, -10.0f});

    // Without the camera the detectors go on working and tell nobody.
    engine::Destroy(&map->gameObject());
    Frames(1);
    f = engine->FrameCount() + 1;
    script->TouchDown(When::AtFrame(f), Point::Pixels(540, 960));
    script->TouchMove(When::AtFrame(f + 2), Point::Pixels(740, 960));
    script->TouchUp(When::AtFrame(f + 12), Point::Pixels(740, 960));
    script->TouchDown(When::AtFrame(f + 20), Point::Pixels(540, 960));
    script->Swipe(When::AtFrame(f + 30), Point::Pixels(540, 960), Point::Pixels(940, 960),
                  ScriptedInputSource::Hold::Frames(3));
    // Runs past the last scripted input, a swipe starting at f + 30 and held for 3 frames.
    Frames(40);
}

} // namespace
} // namespace game
