/*
 * Plays scripted touches and small movements frame by frame and records what two detectors tell
 * their listeners. DragDetector waits until a press has lasted a tenth of a second, then reports a
 * drag on each frame until the release, which it reports as a stop; a press over a button is
 * ignored. DirectionChangeDetector compares an object's position with a reference point and
 * reports a turn on either axis once the distance is large enough. Times are counted in frames of
 * 1/60 s.
 */
#include "frame/touch/DragDetector.h"

#include "frame/touch/DirectionChangeDetector.h"
#include "tests/frame/TouchTestFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using touch_testing::TouchTest;

struct DragEvents : IDragListener {
    struct Drag {
        engine::Vec3 start;
        engine::Vec3 current;
    };
    std::vector<Drag> drags;
    int stops = 0;
    void OnDragging(engine::Vec3 startPosition, engine::Vec3 currentPosition) override {
        drags.push_back({startPosition, currentPosition});
    }
    void OnStoppedDragging() override { ++stops; }
};

class DragDetectorTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        detector = engine::GameObject::Create("Drags")->AddComponent<DragDetector>();
        // The detector is handed the address of a fixture member, so events has to stay in place
        // for as long as the detector may call it.
        detector->AddListener(&events);
        // Lets the detector see a frame before a test scripts its first press.
        Tick();
    }

    DragDetector* detector = nullptr;
    DragEvents events;
};

TEST_F(DragDetectorTest, APressReleasedBeforeATenthOfASecondOnlyStops) {
    const uint64_t f = NextFrame();
    script->TouchDown(When::AtFrame(f), Point::Pixels(300, 400));
    // A move of 100 pixels, which still must not count as a drag: how long the press lasts
    // decides, not how far it travels.
    script->TouchMove(When::AtFrame(f + 3), Point::Pixels(400, 400));
    script->TouchUp(When::AtFrame(f + 5), Point::Pixels(400, 400));
    Tick(7); // released 5 frames (0.083 s) after the press
    EXPECT_TRUE(events.drags.empty());
    EXPECT_EQ(events.stops, 1);
}

TEST_F(DragDetectorTest, AHeldPressDragsEveryFrameOnceATenthOfASecondHasPassed) {
    const uint64_t f = NextFrame();
    script->TouchDown(When::AtFrame(f), Point::Pixels(300, 400));
    script->TouchMove(When::AtFrame(f + 2), Point::Pixels(350, 420));
    script->TouchUp(When::AtFrame(f + 10), Point::Pixels(350, 420));
    // Runs frames f to f + 5. The last of them is 5/60 = 0.083 s after the press, still short of a
    // tenth.
    Tick(6);
    // Frames f + 1..f + 5 are 1/60 to 5/60 s after the press.
    EXPECT_TRUE(events.drags.empty());
    Tick(); // exactly 0.1 s: too close to call in floats
    // Frame f + 6 may or may not have reported a drag, so its result is thrown away and counting
    // starts from a known state.
    events.drags.clear();
    Tick(3);
    ASSERT_EQ(events.drags.size(), 3u); // frames f + 7, f + 8, f + 9
    for (const auto& drag : events.drags) {
        // The start is still the place of the press, although the finger moved on before the first
        // drag was reported. The finger rests during these three frames, so reports come with each
        // frame and not with movement.
        EXPECT_EQ(drag.start, engine::Vec3(300, 400, 0));
        EXPECT_EQ(drag.current, engine::Vec3(350, 420, 0));
    }
    EXPECT_EQ(events.stops, 0);
    // Frame f + 10, the one with the release: it brings the stop.
    Tick();
    EXPECT_EQ(events.stops, 1);
    EXPECT_FALSE(detector->enabledWhenTouchedDown());
}

TEST_F(DragDetectorTest, ATouchOverAButtonNeitherDragsNorStops) {
    MakeButton({300, 400}, {200, 200});
    const uint64_t f = NextFrame();
    // Held for 20 frames, a third of a second, so the wait is long over and only the button can
    // explain the silence.
    script->TouchDown(When::AtFrame(f), Point::Pixels(300, 400));
    script->TouchUp(When::AtFrame(f + 20), Point::Pixels(300, 400));
    Tick(22);
    EXPECT_TRUE(events.drags.empty());
    EXPECT_EQ(events.stops, 0);
    EXPECT_FALSE(detector->enabledWhenTouchedDown());
}

struct DirectionEvents : IDirectionChangeListener {
    std::vector<HorizontalDirection> horizontal;
    std::vector<VerticalDirection> vertical;
    void OnHorizontalDirectionChanged(HorizontalDirection d) override { horizontal.push_back(d); }
    void OnVerticalDirectionChanged(VerticalDirection d) override { vertical.push_back(d); }
};

class DirectionChangeDetectorTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        mover = engine::GameObject::Create("Mover");
        mover->transform().SetPosition({1.0f, 2.0f, 0.0f});
        detector = mover->AddComponent<DirectionChangeDetector>();
        // No frame is run here, so the first Tick of a test is the one that takes the reference
        // point. A test that moved the object before it would measure from the wrong place.
        detector->Listener = &events;
    }
    void Move(float dx, float dy) {
        mover->transform().Translate({dx, dy, 0.0f});
        // One frame for each step, so the detector sees the steps one by one and not as a single
        // larger move.
        Tick();
    }

    engine::GameObject* mover = nullptr;
    DirectionChangeDetector* detector = nullptr;
    DirectionEvents events;
};

TEST_F(DirectionChangeDetectorTest, SmallStepsAddUpFromTheReferencePoint) {
    Tick(2); // still: nothing
    EXPECT_TRUE(events.horizontal.empty());
    Move(0.04f, 0.0f);
    EXPECT_TRUE(events.horizontal.empty());
    Move(0.04f, 0.0f); // 0.08 from the reference
    ASSERT_EQ(events.horizontal.size(), 1u);
    EXPECT_EQ(events.horizontal[0], HorizontalDirection::RIGHT);
    Move(0.04f, 0.0f);
    Move(0.04f, 0.0f);
    EXPECT_EQ(events.horizontal.size(), 1u); // still right: no new report

    // Back left: the reference is where the last step to the right was taken.
    Move(-0.04f, 0.0f);
    EXPECT_EQ(events.horizontal.size(), 1u);
    // The reference has followed the object to 1.16, so this step, ending at 1.08, is 0.08 away
    // and counts as a turn. Had it stayed where the first report was made, at 1.08, the distance
    // would be zero and nothing would be reported.
    Move(-0.04f, 0.0f);
    ASSERT_EQ(events.horizontal.size(), 2u);
    EXPECT_EQ(events.horizontal[1], HorizontalDirection::LEFT);
    EXPECT_TRUE(events.vertical.empty());
}

TEST_F(DirectionChangeDetectorTest, VerticalTurnsAreReportedOnTheirOwn) {
    Tick();
    Move(0.0f, -0.06f);
    Move(0.0f, -0.06f);
    Move(0.0f, 0.06f);
    // Three steps but two reports, because the second step down repeats the known direction. It
    // still moves the reference, so that a single step of 0.06 back up is enough for a turn.
    ASSERT_EQ(events.vertical.size(), 2u);
    EXPECT_EQ(events.vertical[0], VerticalDirection::DOWN);
    EXPECT_EQ(events.vertical[1], VerticalDirection::UP);
    EXPECT_TRUE(events.horizontal.empty());
    EXPECT_EQ(detector->verticalDirection(), VerticalDirection::UP);
}

TEST_F(DirectionChangeDetectorTest, AStepOfExactlyTheThresholdTurnsRightOrUpButNotLeftOrDown) {
    constexpr float T = DirectionChangeDetector::DIRECTION_THRESHOLD;
    struct Case {
        float dx, dy;
        std::vector<HorizontalDirection> horizontal;
        std::vector<VerticalDirection> vertical;
    };
    // The comparison includes the threshold in the positive direction and leaves it out in the
    // negative one, so the last two cases expect no report.
    const Case cases[] = {
        {T, 0.0f, {HorizontalDirection::RIGHT}, {}},
        {0.0f, T, {}, {VerticalDirection::UP}},
        {-T, 0.0f, {}, {}},
        {0.0f, -T, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // A new object for each case starts without a known direction and with its own reference
        // point, so no case depends on the one before.
        engine::GameObject* object = engine::GameObject::Create("Turner");
        object->transform().SetPosition({1.0f, 2.0f, 0.0f});
        DirectionEvents seen;
        object->AddComponent<DirectionChangeDetector>()->Listener = &seen;
        Tick(); // the reference point
        object->transform().SetPosition({1.0f + c.dx, 2.0f + c.dy, 0.0f});
        Tick();
        EXPECT_EQ(seen.horizontal, c.horizontal);
        EXPECT_EQ(seen.vertical, c.vertical);
        // The detector holds a pointer to seen, which ends with this round of the loop. The object
        // is destroyed and a frame run while seen still exists, so that no detector is left with a
        // dangling listener.
        engine::Destroy(object);
        Tick();
    }
}

} // namespace
} // namespace game
