/*
 * Feeds input events to InputFrameBuilder and reads the snapshot it shows for the current frame.
 * BeginFrame opens a frame, clears what lasts one frame and applies waiting events; events sent
 * afterwards show up at once if they can. An event that would hide an earlier one on the same key,
 * button or finger waits for a later frame, so a quick press and its release are both seen. Other
 * keys and fingers are not held up by that queue. An event's instant stays with it while it waits.
 */
#include "engine/input/InputFrameBuilder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The release waits: frame 1 shows the press and the key as held, frame 2 the release, frame 3
// nothing.
TEST(InputFrameBuilderTest, KeyDownAndUpInOneFrameShowsTheDownThenTheUp) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.Key(KeyCode::Space, true);
    b.Key(KeyCode::Space, false);
    EXPECT_TRUE(b.snapshot().GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(b.snapshot().GetKey(KeyCode::Space));
    EXPECT_FALSE(b.snapshot().GetKeyUp(KeyCode::Space));

    b.BeginFrame();
    EXPECT_FALSE(b.snapshot().GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(b.snapshot().GetKey(KeyCode::Space));
    EXPECT_TRUE(b.snapshot().GetKeyUp(KeyCode::Space));

    b.BeginFrame();
    EXPECT_FALSE(b.snapshot().GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(b.snapshot().anyKey());
}

// Three events on A need three frames, as a key changes state at most once per frame; the fourth
// frame shows A held with no new edge.
TEST(InputFrameBuilderTest, PressReleasePressInOneFrameSpreadsOverThreeFramesInOrder) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.Key(KeyCode::A, true);
    b.Key(KeyCode::A, false);
    b.Key(KeyCode::A, true);
    // Another key in the same frame is not held back by A's queue.
    b.Key(KeyCode::B, true);
    EXPECT_TRUE(b.snapshot().GetKeyDown(KeyCode::A));
    EXPECT_TRUE(b.snapshot().GetKeyDown(KeyCode::B));

    b.BeginFrame();
    EXPECT_TRUE(b.snapshot().GetKeyUp(KeyCode::A));
    EXPECT_FALSE(b.snapshot().GetKeyDown(KeyCode::A));

    b.BeginFrame();
    EXPECT_TRUE(b.snapshot().GetKeyDown(KeyCode::A));
    EXPECT_FALSE(b.snapshot().GetKeyUp(KeyCode::A));

    b.BeginFrame();
    EXPECT_TRUE(b.snapshot().GetKey(KeyCode::A));
    EXPECT_FALSE(b.snapshot().GetKeyDown(KeyCode::A));
    EXPECT_TRUE(b.snapshot().GetKey(KeyCode::B));
}

// The same rule from the held side: the release comes first, so this frame reads as not held even
// though the key has been pressed again.
TEST(InputFrameBuilderTest, ReleaseAndPressOfAHeldKeyInOneFrameShowsUpThenDown) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.Key(KeyCode::Left, true);
    b.BeginFrame();
    b.Key(KeyCode::Left, false);
    b.Key(KeyCode::Left, true);
    EXPECT_TRUE(b.snapshot().GetKeyUp(KeyCode::Left));
    EXPECT_FALSE(b.snapshot().GetKey(KeyCode::Left));
    b.BeginFrame();
    EXPECT_TRUE(b.snapshot().GetKeyDown(KeyCode::Left));
    EXPECT_TRUE(b.snapshot().GetKey(KeyCode::Left));
}

TEST(InputFrameBuilderTest, TouchDownMoveUpInOneFrameBeginsAtTheDownPointAndEndsAtTheUpPoint) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.TouchDown(0, {10, 20});
    // This waits too, since applying it now would move the touch off the point where it began.
    b.TouchMove(0, {30, 20});
    b.TouchUp(0, {50, 20});
    ASSERT_EQ(b.snapshot().touchCount(), 1);
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(b.snapshot().GetTouch(0).position, Vec2(10, 20));

    b.BeginFrame();
    ASSERT_EQ(b.snapshot().touchCount(), 1);
    const Touch& t = b.snapshot().GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vec2(50, 20));
    // Measured from the position shown last frame, 50 - 10 = 40; the waiting move to 30 was passed
    // through without a frame of its own.
    EXPECT_EQ(t.deltaPosition, Vec2(40, 0));

    b.BeginFrame();
    EXPECT_EQ(b.snapshot().touchCount(), 0);
}

TEST(InputFrameBuilderTest, TouchPhasesAcrossFramesWithDeltas) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.TouchDown(3, {0, 0});
    b.BeginFrame();
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Stationary);
    b.TouchMove(3, {5, 0}); // two moves in one frame add up
    // The delta counts from where the frame started, (0, 0), so it is (5, 7), the sum of the steps
    // (5, 0) and (0, 7).
    b.TouchMove(3, {5, 7});
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(b.snapshot().GetTouch(0).deltaPosition, Vec2(5, 7));
    b.BeginFrame();
    b.TouchMove(3, {5, 7}); // no movement: still stationary
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(b.snapshot().GetTouch(0).deltaPosition, Vec2(0, 0));
    b.BeginFrame();
    // A cancelled touch is shown for one frame and then removed, like an ended one.
    b.TouchCancel(3, {5, 7});
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(b.snapshot().GetTouch(0).fingerId, 3);
    b.BeginFrame();
    EXPECT_EQ(b.snapshot().touchCount(), 0);
}

TEST(InputFrameBuilderTest, AFingerLiftedAndPutDownAgainInOneFrameBeginsAgainNextFrame) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.TouchDown(0, {1, 1});
    b.BeginFrame();
    b.TouchUp(0, {1, 1});
    b.TouchDown(0, {9, 9});
    b.TouchDown(1, {4, 4}); // another finger is not delayed
    ASSERT_EQ(b.snapshot().touchCount(), 2);
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(b.snapshot().GetTouch(1).phase, TouchPhase::Began);
    b.BeginFrame();
    ASSERT_EQ(b.snapshot().touchCount(), 2);
    // Indices are not finger ids: once the ended touch is removed, finger 1 moves to index 0 and
    // the new touch of finger 0 comes after it.
    EXPECT_EQ(b.snapshot().GetTouch(0).fingerId, 1);
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(b.snapshot().GetTouch(1).fingerId, 0);
    EXPECT_EQ(b.snapshot().GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(b.snapshot().GetTouch(1).position, Vec2(9, 9));
}

TEST(InputFrameBuilderTest, MouseClickInOneFrameKeepsThePointerAtTheDownPoint) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.MouseMove({10, 10});
    b.MouseButton(0, true);
    // Moves after the press wait with the release, so code handling the press reads the pointer
    // where the button went down.
    b.MouseMove({20, 10});
    b.MouseMove({30, 10});
    b.MouseButton(0, false);
    EXPECT_TRUE(b.snapshot().GetMouseButtonDown(0));
    EXPECT_TRUE(b.snapshot().GetMouseButton(0));
    EXPECT_TRUE(b.snapshot().anyKeyDown());
    EXPECT_EQ(b.snapshot().mousePosition(), Vec2(10, 10));

    b.BeginFrame();
    EXPECT_FALSE(b.snapshot().GetMouseButton(0));
    EXPECT_TRUE(b.snapshot().GetMouseButtonUp(0));
    EXPECT_EQ(b.snapshot().mousePosition(), Vec2(30, 10));
    EXPECT_FALSE(b.snapshot().anyKeyDown());
}

TEST(InputFrameBuilderTest, OutOfRangeReadsAreFalseAndGetTouchThrows) {
    InputFrameBuilder b;
    b.BeginFrame();
    // Buttons and key codes outside the known range, and None, are ignored without an error.
    b.MouseButton(7, true);
    b.Key(static_cast<KeyCode>(KEY_CODE_COUNT + 3), true);
    b.Key(KeyCode::None, true);
    EXPECT_FALSE(b.snapshot().anyKeyDown());
    EXPECT_FALSE(b.snapshot().GetMouseButton(-1));
    EXPECT_FALSE(b.snapshot().GetKey(KeyCode::None));
    // A touch index must lie in 0 to touchCount() - 1, so with no touches even 0 throws.
    EXPECT_THROW(b.snapshot().GetTouch(0), std::out_of_range);
    b.TouchDown(0, {1, 1});
    EXPECT_THROW(b.snapshot().GetTouch(1), std::out_of_range);
    EXPECT_THROW(b.snapshot().GetTouch(-1), std::out_of_range);
}

TEST(InputFrameBuilderTest, ResetForgetsHeldStateAndWaitingEvents) {
    InputFrameBuilder b;
    b.BeginFrame();
    b.Key(KeyCode::Space, true);
    b.Key(KeyCode::Space, false); // waits for the next frame
    b.TouchDown(0, {1, 1});
    // Drops the waiting release as well; left in the queue it would appear as a key up in the next
    // frame.
    b.Reset();
    b.BeginFrame();
    EXPECT_FALSE(b.snapshot().GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(b.snapshot().anyKey());
    EXPECT_EQ(b.snapshot().touchCount(), 0);
}

TEST(InputFrameBuilderTest, TextIsForOneFrame) {
    InputFrameBuilder b;
    b.BeginFrame();
    // Pieces sent within one frame are joined in order, and bytes beyond ASCII pass unchanged.
    b.Text("ab");
    b.Text("\xC3\xA9");
    EXPECT_EQ(b.snapshot().inputString(), "ab\xC3\xA9");
    b.BeginFrame();
    EXPECT_EQ(b.snapshot().inputString(), "");
}

// Codes run from 0 to KEY_CODE_COUNT - 1 and each needs a name of its own, so a new KeyCode
// without one fails here. Names are case-sensitive.
TEST(InputFrameBuilderTest, KeyNamesRoundTrip) {
    for (int i = 0; i < KEY_CODE_COUNT; ++i) {
        auto key = static_cast<KeyCode>(i);
        auto back = KeyCodeFromName(KeyCodeName(key));
        // The ASSERT ends the test before an empty optional is dereferenced.
        ASSERT_TRUE(back.has_value()) << i;
        EXPECT_EQ(*back, key);
    }
    EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromName("Alpha7"), KeyCode::Alpha7);
    EXPECT_FALSE(KeyCodeFromName("space").has_value());
    EXPECT_FALSE(KeyCodeFromName("").has_value());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Instants are stored and handed back unchanged, so exact comparison of doubles holds. An event
// sent without one takes the time given to BeginFrame.
TEST(InputFrameBuilderTest, EventsKeepTheirOwnInstantsAlsoWhenHeldBack) {
    InputFrameBuilder b;
    b.BeginFrame(10.0);
    b.TouchDown(0, {1.0f, 1.0f}, 9.990);
    b.TouchUp(0, {1.0f, 1.0f}, 9.995);
    b.TouchDown(0, {2.0f, 2.0f}, 9.998); // waits two frames, behind the up
    b.Key(KeyCode::Space, true);         // no instant of its own: the frame's
    ASSERT_EQ(b.snapshot().touchCount(), 1);
    EXPECT_EQ(b.snapshot().GetTouch(0).instant, 9.990);
    EXPECT_EQ(b.snapshot().KeyDownInstant(KeyCode::Space), 10.0);

    b.BeginFrame(10.1);
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(b.snapshot().GetTouch(0).instant, 9.995);
    b.BeginFrame(10.2);
    ASSERT_EQ(b.snapshot().touchCount(), 1);
    EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(b.snapshot().GetTouch(0).instant, 9.998) << "the touch's own instant, not the frame's";
    EXPECT_EQ(b.WaitingCount(), 0u);
}

// 1000 taps are 2000 events on one finger, of which the first applies at once. A tap takes two
// frames, one Began and one Ended, so a pass of the second loop calls BeginFrame twice and the
// queue is empty at the end.
TEST(InputFrameBuilderTest, ManyTapsOnOneFingerWaitInOrderAndEachFrameTakesOnlyWhatApplies) {
    InputFrameBuilder b;
    b.BeginFrame(0.0);
    for (int i = 0; i < 1000; ++i) {
        b.TouchDown(0, {static_cast<float>(i), 0.0f}, i * 0.001);
        b.TouchUp(0, {static_cast<float>(i), 0.0f}, i * 0.001 + 0.0005);
    }
    // One tap is down this frame; every other event waits behind it.
    EXPECT_EQ(b.WaitingCount(), 1999u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(b.snapshot().touchCount(), 1);
        EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(b.snapshot().GetTouch(0).position.x, static_cast<float>(i));
        EXPECT_EQ(b.snapshot().GetTouch(0).instant, i * 0.001);
        b.BeginFrame(1.0 + i);
        EXPECT_EQ(b.snapshot().GetTouch(0).phase, TouchPhase::Ended);
        b.BeginFrame(1.5 + i);
    }
    EXPECT_EQ(b.WaitingCount(), 0u);
}

} // namespace
} // namespace engine
