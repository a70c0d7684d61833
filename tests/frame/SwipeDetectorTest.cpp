/*
 * Drives the swipe detector with scripted touches on a 1080 x 1920 screen and checks which start,
 * move and end events reach its listeners. A touch is scheduled for a coming frame first, then
 * ticking the engine plays it, and the recorded events are compared afterwards. Positions are
 * expected in screen pixels, swipe vectors in world units. The precise swipe handler needs no
 * engine here: its tests call it directly and look at the points it passes on.
 */
#include "frame/touch/SwipeDetector.h"

#include "engine/core/Time.h"
#include "frame/touch/IPreciseSwipeHandlerListener.h"
#include "frame/touch/PreciseSwipeHandler.h"
#include "tests/frame/TouchTestFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using touch_testing::TouchTest;

// Records events in arrival order. A move adds to both move lists at once, so the same index in
// each belongs to the same event.
struct SwipeEvents : ISwipeDetectorListener {
    std::vector<engine::Vec2> starts;
    std::vector<engine::Vec2> movePositions;
    std::vector<engine::Vec2> moveVectors;
    std::vector<engine::Vec2> ends;

    void OnSwipeStartDetected(engine::Vec2 startPosition) override { starts.push_back(startPosition); }
    void OnSwipeMoveDetected(engine::Vec2 currentPosition, engine::Vec2 orientedVector) override {
        movePositions.push_back(currentPosition);
        moveVectors.push_back(orientedVector);
    }
    void OnSwipeEndDetected(engine::Vec2 orientedVector) override { ends.push_back(orientedVector); }
};

class SwipeDetectorTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        detector = engine::GameObject::Create("Swipes")->AddComponent<SwipeDetector>();
        // The detector is given the address of the fixture's own recorder. Tests clear it by
        // assigning an empty value in place, which keeps that registration valid.
        detector->AddListener(&events);
        Tick();
    }

    /// Pixels per world unit of the level camera on the reference screen.
    static constexpr float PPU = 1920.0f / 19.0f;
    // The screen centre, which the level camera at the origin shows as world (0, 0).
    static constexpr engine::Vec2 START{540.0f, 960.0f};

    SwipeDetector* detector = nullptr;
    SwipeEvents events;
};

TEST_F(SwipeDetectorTest, MovesCountOnlyOnceTheFingerIsMoreThan25PixelsFromTheStart) {
    struct Case {
        float distance;
        bool moves;
    };
    // The limit itself must not count as a move, hence a case at exactly 25 between one just below
    // and one just above.
    const Case cases[] = {{24.9f, false}, {25.0f, false}, {25.1f, true}};
    for (const Case& c : cases) {
        events = {};
        const uint64_t f = NextFrame();
        // Diagonal, so that both axes take part in the distance.
        const engine::Vec2 to = START + engine::Vec2{0.6f, 0.8f} * c.distance;
        // Down, move and up take one frame each, so the three ticks below play the whole gesture.
        // At 25.1 pixels the finger goes to about (555.06, 980.08).
        script->TouchDown(When::AtFrame(f), Point::Pixels(START.x, START.y));
        script->TouchMove(When::AtFrame(f + 1), Point::Pixels(to.x, to.y));
        script->TouchUp(When::AtFrame(f + 2), Point::Pixels(to.x, to.y));
        Tick(3);
        SCOPED_TRACE(c.distance);
        ASSERT_EQ(events.starts.size(), 1u);
        EXPECT_EQ(events.starts[0], START);
        ASSERT_EQ(events.movePositions.size(), c.moves ? 1u : 0u);
        if (c.moves) {
            EXPECT_NEAR(events.movePositions[0].x, to.x, 1e-3f);
            // The vector runs from the start and is scaled to world units: 0.6 * 25.1 = 15.06
            // pixels, about 0.149 units.
            EXPECT_NEAR(events.moveVectors[0].x, 0.6f * c.distance / PPU, 1e-4f);
            EXPECT_NEAR(events.moveVectors[0].y, 0.8f * c.distance / PPU, 1e-4f);
        }
        // Released within 0.2 s: the end is reported whether or not the finger moved far.
        EXPECT_EQ(events.ends.size(), 1u);
        Tick();
    }
}

TEST_F(SwipeDetectorTest, TheEndIsReportedOnlyWithinTwoTenthsOfASecond) {
    struct Case {
        float held;
        bool ends;
    };
    const Case cases[] = {{0.199f, true}, {0.201f, false}};
    for (const Case& c : cases) {
        events = {};
        const uint64_t f = NextFrame();
        script->TouchDown(When::AtFrame(f), Point::Pixels(START.x, START.y));
        // There is no move event before the release, so the end vector has to come from the
        // release position itself.
        script->TouchUp(When::AtFrame(f + 1), Point::Pixels(START.x + 2.0f * PPU, START.y - PPU));
        Tick();
        // The first tick plays the touch-down; this single frame, as long as the hold, plays the
        // release. The frame length is therefore the duration the detector measures.
        engine->Tick(c.held);
        SCOPED_TRACE(c.held);
        EXPECT_EQ(events.starts.size(), 1u);
        ASSERT_EQ(events.ends.size(), c.ends ? 1u : 0u);
        if (c.ends) {
            // From the start to where the finger left, in world units.
            EXPECT_NEAR(events.ends[0].x, 2.0f, 1e-4f);
            EXPECT_NEAR(events.ends[0].y, -1.0f, 1e-4f);
        }
        Tick();
    }
}

TEST_F(SwipeDetectorTest, AHoldOfExactlyTwoTenthsOfASecondHasNoEnd) {
    // The clock adds frames in double and is read in float: a touch-down frame that allows it, and the
    // hold the detector then measures as exactly its limit.
    std::optional<float> held;
    // The difference of two rounded float times can only take certain values, so not every
    // touch-down frame has a hold that gives the limit exactly. Each failed attempt finishes its
    // gesture with an ordinary frame, and the next one starts at a later clock reading.
    for (int attempt = 0; attempt < 30 && !held; ++attempt) {
        events = {};
        script->TouchDown(When::AtFrame(NextFrame()), Point::Pixels(START.x, START.y));
        Tick();
        const double clock = engine::Time::timeAsDouble();
        const float start = detector->startTime();
        ASSERT_EQ(start, static_cast<float>(clock));
        // Steps through every float within a thousandth of the limit and repeats the detector's
        // sum for each. The clock is added in double and rounded once, because rounding earlier
        // could pick a hold that misses the limit.
        for (float h = SwipeDetector::SWIPE_MAX_DURATION * 0.999f;
             h < SwipeDetector::SWIPE_MAX_DURATION * 1.001f && !held; h = std::nextafter(h, 1.0f))
            if (static_cast<float>(clock + h) - start == SwipeDetector::SWIPE_MAX_DURATION)
                held = h;
        // The release is scheduled before the frame length is chosen, so the gesture is completed
        // whether or not a hold was found.
        script->TouchUp(When::AtFrame(NextFrame()), Point::Pixels(START.x + PPU, START.y));
        if (held)
            engine->Tick(*held);
        else
            Tick();
    }
    // Without this check the test could pass on an ordinary short gesture and prove nothing about
    // the limit.
    ASSERT_TRUE(held.has_value()) << "no frame gave an exact hold";
    ASSERT_EQ(engine::Time::time() - detector->startTime(), SwipeDetector::SWIPE_MAX_DURATION);
    EXPECT_EQ(events.starts.size(), 1u);
    EXPECT_TRUE(events.ends.empty()) << "only a gesture shorter than its limit is a swipe";
}

// The finger travels 700 pixels in 0.3 s, about 39 per frame at 60 frames a second, so there are
// plenty of moves. The release comes after the 0.2 s limit and gives no end.
TEST_F(SwipeDetectorTest, ASlowSwipeMovesButNeverEnds) {
    script->Swipe(When::AtFrame(NextFrame()), Point::Pixels(200, 900), Point::Pixels(900, 900),
                  Hold::Seconds(0.3));
    Tick(30);
    EXPECT_EQ(events.starts.size(), 1u);
    EXPECT_GT(events.movePositions.size(), 5u);
    EXPECT_TRUE(events.ends.empty());
}

TEST_F(SwipeDetectorTest, NothingIsReportedWhileAnInterfaceElementIsSelected) {
    // The button covers x 390 to 690 and y 810 to 1110. The touch begins on it and leaves at x
    // 800, which must still not turn the gesture into a swipe.
    MakeButton({540, 960}, {300, 300});
    const uint64_t f = NextFrame();
    script->TouchDown(When::AtFrame(f), Point::Pixels(540, 960));
    script->TouchMove(When::AtFrame(f + 1), Point::Pixels(800, 960));
    script->TouchUp(When::AtFrame(f + 2), Point::Pixels(800, 960));
    Tick(4);
    EXPECT_TRUE(events.starts.empty());
    EXPECT_TRUE(events.movePositions.empty());
    EXPECT_TRUE(events.ends.empty());

    // The same gesture away from the button is a swipe.
    const uint64_t g = NextFrame();
    script->TouchDown(When::AtFrame(g), Point::Pixels(540, 300));
    script->TouchMove(When::AtFrame(g + 1), Point::Pixels(800, 300));
    script->TouchUp(When::AtFrame(g + 2), Point::Pixels(800, 300));
    Tick(3);
    EXPECT_EQ(events.starts.size(), 1u);
    EXPECT_EQ(events.movePositions.size(), 1u);
    EXPECT_EQ(events.ends.size(), 1u);
}

TEST_F(SwipeDetectorTest, AGestureWhoseStartWasNotSeenReportsNothing) {
    // This complete tap leaves an earlier start position behind in the detector, which the second
    // half of the test depends on.
    const uint64_t f = NextFrame();
    script->TouchDown(When::AtFrame(f), Point::Pixels(540, 300));
    script->TouchUp(When::AtFrame(f + 1), Point::Pixels(540, 300));
    Tick(2);
    ASSERT_EQ(events.starts.size(), 1u);
    ASSERT_EQ(events.ends.size(), 1u);

    // The finger comes down while the detector is off (as the celebration has it until its banner
    // arrives) and moves once it is on again: a swipe that never started.
    events = {};
    detector->SetEnabled(false);
    const uint64_t g = NextFrame();
    script->TouchDown(When::AtFrame(g), Point::Pixels(540, 900));
    Tick();
    detector->SetEnabled(true);
    // Measured from the earlier start at (540, 300), this point is about 654 pixels away, far over
    // the 25 pixel limit. A detector that reused that start would report a move here.
    script->TouchMove(When::AtFrame(g + 1), Point::Pixels(800, 900));
    script->TouchUp(When::AtFrame(g + 2), Point::Pixels(800, 900));
    Tick(2);
    EXPECT_TRUE(events.starts.empty());
    EXPECT_TRUE(events.movePositions.empty()) << "a move from the last swipe's start";
    EXPECT_TRUE(events.ends.empty());
}

TEST_F(SwipeDetectorTest, AListenerRemovedDuringAnEventHearsNoMore) {
    // Unregisters itself from inside the callback, while the detector is still delivering the
    // event. The base call comes first so that the start is recorded.
    struct Quitter : SwipeEvents {
        SwipeDetector* detector = nullptr;
        void OnSwipeStartDetected(engine::Vec2 startPosition) override {
            SwipeEvents::OnSwipeStartDetected(startPosition);
            detector->RemoveListener(this);
        }
    } quitter;
    quitter.detector = detector;
    detector->AddListener(&quitter);
    const uint64_t f = NextFrame();
    script->TouchDown(When::AtFrame(f), Point::Pixels(100, 100));
    script->TouchMove(When::AtFrame(f + 1), Point::Pixels(300, 100));
    script->TouchUp(When::AtFrame(f + 2), Point::Pixels(300, 100));
    Tick(3);
    EXPECT_EQ(quitter.starts.size(), 1u);
    EXPECT_TRUE(quitter.movePositions.empty());
    // The other listener must still get its move: the removal may not disturb delivery to those
    // that stay.
    EXPECT_EQ(events.movePositions.size(), 1u);
}

// Each call replaces the stored points, so a test sees those of the latest move alone.
struct PreciseEvents : IPreciseSwipeHandlerListener {
    std::vector<engine::Vec2> last;
    engine::Vec2 direction;
    int calls = 0;
    void OnPreciseSwipeInProgress(const std::vector<engine::Vec2>& positions, engine::Vec2 dir) override {
        last = positions;
        direction = dir;
        ++calls;
    }
};

TEST(PreciseSwipeHandlerTest, TheFirstMoveGivesThePointAndItsTwoSideNeighbours) {
    PreciseEvents listener;
    PreciseSwipeHandler handler(&listener);
    // The vector of length 2 is normalised to (0, 1). The side points lie one pixel to either side
    // across that direction, here at x 99 and 101.
    handler.HandleDetectedSwipeMove({100, 200}, {0.0f, 2.0f});
    ASSERT_EQ(listener.last.size(), 3u);
    EXPECT_EQ(listener.direction, engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(listener.last[0], engine::Vec2(100, 200));
    EXPECT_EQ(listener.last[1], engine::Vec2(99, 200));
    EXPECT_EQ(listener.last[2], engine::Vec2(101, 200));
}

TEST(PreciseSwipeHandlerTest, PositionsThreePixelsApartAreJoinedByAPointEveryHalfPixel) {
    PreciseEvents listener;
    PreciseSwipeHandler handler(&listener);
    handler.HandleDetectedSwipeMove({10, 50}, {1.0f, 0.0f});
    handler.HandleDetectedSwipeMove({13, 50}, {1.0f, 0.0f});
    // The new point's three, then g = 1..6 with two side points each.
    ASSERT_EQ(listener.last.size(), 21u);
    EXPECT_EQ(listener.last[0], engine::Vec2(13, 50));
    for (int g = 1; g <= 6; ++g) {
        const engine::Vec2 r = listener.last[static_cast<size_t>(3 * g)];
        EXPECT_NEAR(r.x, 10.0f + 0.5f * static_cast<float>(g), 1e-5f);
        EXPECT_EQ(listener.last[static_cast<size_t>(3 * g + 1)], engine::Vec2(r.x, r.y + 1.0f));
        EXPECT_EQ(listener.last[static_cast<size_t>(3 * g + 2)], engine::Vec2(r.x, r.y - 1.0f));
    }
    // The handler's own history holds the positions it was given, without the filling or side
    // points.
    EXPECT_EQ(handler.swipePositions().size(), 2u);

    // Points closer than half a pixel add no filling; a new swipe starts from nothing.
    handler.HandleDetectedSwipeMove({13.4f, 50}, {1.0f, 0.0f});
    EXPECT_EQ(listener.last.size(), 3u);
    handler.HandleDetectedSwipeStart();
    // Without the reset, the gap of 26.6 pixels from the last position would be filled with points
    // as well.
    handler.HandleDetectedSwipeMove({40, 50}, {1.0f, 0.0f});
    EXPECT_EQ(listener.last.size(), 3u);
    EXPECT_EQ(handler.swipePositions().size(), 1u);
}

} // namespace
} // namespace game
