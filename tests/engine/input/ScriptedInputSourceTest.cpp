/*
 * Drives a ScriptedInputSource through an InputSystem and checks, frame by frame, the touches,
 * mouse, keys, text, focus and quit requests that come out of it. Tests queue events with a When
 * (a frame, a game time or a named clock), tick the engine, and read Input after the tick. A hold
 * given in seconds is measured on the event's own clock, so a pause in game time or in the music
 * stretches it over more frames. Most tests share one fixture; the tests at the end build their
 * own engines and check the instant an event carries, which can lie before the frame that delivers
 * it.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using When = ScriptedInputSource::When;
using Point = ScriptedInputSource::Point;
using Hold = ScriptedInputSource::Hold;

// Gives each test a new engine with a scripted source already attached. The script pointer is
// borrowed from that engine and may be used until the fixture goes away.
class ScriptedInputSourceTest : public ::testing::Test {
protected:
    ScriptedInputSourceTest() { script = run.input; }
    // The screen size and the quit request are changed through static calls, outside the fixture's
    // own members, so they are put back here before the next test starts.
    void TearDown() override {
        Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Application::ResetQuitRequest();
    }
    void Tick() { run.Tick(); }

    game::testing::TestEngine run{{.input = true}};
    // Members are initialised in the order they are declared, so this reference has to stay below
    // run.
    Engine& engine = *run;
    ScriptedInputSource* script = nullptr;
};

// What Input should show on one frame. With zero touches the other fields are not looked at, so
// the Began in such rows is a mere filler.
struct TouchRow {
    int touches;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
};

void ExpectTouch(const TouchRow& row, int frame) {
    // A wrong count leaves this helper before GetTouch(0) can throw, but it does not end the
    // calling test, which goes on to its next frame.
    ASSERT_EQ(Input::touchCount(), row.touches) << "frame " << frame;
    if (row.touches == 0)
        return;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0) << "frame " << frame;
    EXPECT_EQ(t.phase, row.phase) << "frame " << frame;
    EXPECT_EQ(t.position, row.position) << "frame " << frame;
    EXPECT_EQ(t.deltaPosition, row.delta) << "frame " << frame;
}

TEST_F(ScriptedInputSourceTest, TapFrameByFrame) {
    // The same tap held one frame, and lifted in the frame it went down: a reader of the down
    // frame sees the touch begin and the button go down either way.
    for (int holdFrames : {1, 0}) {
        SCOPED_TRACE(holdFrames);
        // This engine becomes the current one while it lives, so Input reads it and not the
        // fixture's. A new one for each hold also restarts the frame count, which AtFrame(2)
        // relies on.
        Engine local;
        auto owned = std::make_unique<ScriptedInputSource>();
        owned->Tap(When::AtFrame(2), Point::Pixels(100, 200), Hold::Frames(holdFrames));
        // Taken before the source is moved into the InputSystem; the object itself stays put, so
        // the pointer holds until the local engine is destroyed.
        ScriptedInputSource* s = owned.get();
        local.AddSystem(std::make_unique<InputSystem>(std::move(owned)));

        // Row f describes frame f + 1. Both holds must give the same rows, down on frame 2 and
        // ended on frame 3, because a lift in the same frame is put off until the next.
        const std::vector<TouchRow> rows = {
            {0, TouchPhase::Began, {}, {}},
            {1, TouchPhase::Began, {100, 200}, {}},
            {1, TouchPhase::Ended, {100, 200}, {}},
            {0, TouchPhase::Began, {}, {}},
        };
        const bool down[] = {false, true, false, false};
        const bool held[] = {false, true, false, false};
        const bool up[] = {false, false, true, false};
        for (size_t f = 0; f < rows.size(); ++f) {
            local.Tick(1.0f / 60.0f);
            ExpectTouch(rows[f], static_cast<int>(f + 1));
            EXPECT_EQ(Input::GetMouseButtonDown(0), down[f]) << f + 1;
            EXPECT_EQ(Input::GetMouseButton(0), held[f]) << f + 1;
            EXPECT_EQ(Input::GetMouseButtonUp(0), up[f]) << f + 1;
            if (f == 1) {
                EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
            }
        }
        EXPECT_TRUE(s->Finished());
    }
}

TEST_F(ScriptedInputSourceTest, SwipeFrameByFrame) {
    // A hold of three frames shows the touch on four: it begins at 0 on frame 1, then stands at
    // 100, 200 and 300, and the last of these is already the ended frame.
    script->Swipe(When::AtFrame(1), Point::Pixels(0, 100), Point::Pixels(300, 100), Hold::Frames(3));
    const std::vector<TouchRow> rows = {
        {1, TouchPhase::Began, {0, 100}, {}},
        {1, TouchPhase::Moved, {100, 100}, {100, 0}},
        {1, TouchPhase::Moved, {200, 100}, {100, 0}},
        {1, TouchPhase::Ended, {300, 100}, {100, 0}},
        {0, TouchPhase::Began, {}, {}},
    };
    for (size_t f = 0; f < rows.size(); ++f) {
        Tick();
        ExpectTouch(rows[f], static_cast<int>(f + 1));
        if (rows[f].touches == 1) {
            EXPECT_EQ(Input::mousePosition(), rows[f].position);
            // Finger 0 doubles as the left button, which is released on the ended frame even
            // though the touch is still listed there.
            EXPECT_EQ(Input::GetMouseButton(0), rows[f].phase != TouchPhase::Ended);
        }
    }
    EXPECT_TRUE(script->Finished());
}

TEST_F(ScriptedInputSourceTest, SwipeTimedInSecondsStallsWhileTheGameIsPaused) {
    // At 60 frames a second 0.1 s is six frames, so the 600 pixels are covered at 100 a frame.
    script->Swipe(When::AtFrame(1), Point::Pixels(0, 0), Point::Pixels(600, 0), Hold::Seconds(0.1));
    Tick();
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    float before = Input::GetTouch(0).position.x;
    EXPECT_NEAR(before, 100.0f, 0.01f); // a sixth of the way after one frame of 1/60 s
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // An exact comparison, since game time stands still and the position must not drift at all
    // over the 20 frames.
    EXPECT_EQ(Input::GetTouch(0).position.x, before);
    Time::SetTimeScale(1.0f);
    int frames = 0;
    // The limit of 20 keeps a swipe that never ends from hanging the test; the loop also stops if
    // the touch vanishes, which the next assertion reports.
    while (Input::touchCount() == 1 && Input::GetTouch(0).phase != TouchPhase::Ended && frames < 20) {
        Tick();
        ++frames;
    }
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(600, 0));
    // The remaining 500 pixels take about five frames; one frame either way allows for rounding in
    // the summed time.
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
}

TEST_F(ScriptedInputSourceTest, KeyDownHeldUpOverFrames) {
    // Pressed on frame 2 and held for three, Space is down on frames 2, 3 and 4 and reports up on
    // frame 5. B has no hold given and is released one frame after its press.
    script->Key(When::AtFrame(2), KeyCode::Space, Hold::Frames(3));
    script->Key(When::AtFrame(2), KeyCode::B);
    struct Row {
        bool down, held, up, bDown, bUp;
    };
    const std::vector<Row> rows = {
        {false, false, false, false, false}, {true, true, false, true, false},
        {false, true, false, false, true},   {false, true, false, false, false},
        {false, false, true, false, false},  {false, false, false, false, false},
    };
    for (size_t f = 0; f < rows.size(); ++f) {
        Tick();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), rows[f].down) << "frame " << f + 1;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), rows[f].held) << "frame " << f + 1;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), rows[f].up) << "frame " << f + 1;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::B), rows[f].bDown) << "frame " << f + 1;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::B), rows[f].bUp) << "frame " << f + 1;
        EXPECT_EQ(Input::anyKeyDown(), rows[f].down || rows[f].bDown) << "frame " << f + 1;
    }
}

TEST_F(ScriptedInputSourceTest, KeyDownAndKeyUpEventsHoldTheKeyBetweenThem) {
    // Neither event has a hold of its own: the key stays down until the matching KeyUp, and on
    // that event's frame GetKey is already false.
    script->KeyDown(When::AtFrame(1), KeyCode::Escape).KeyUp(When::AtFrame(4), KeyCode::Escape);
    std::vector<bool> held;
    for (int f = 1; f <= 5; ++f) {
        Tick();
        held.push_back(Input::GetKey(KeyCode::Escape));
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, false}));
}

// Ticks until the first touch shows; returns that frame number (0 if none within the limit).
uint64_t FrameOfFirstTouch(Engine& engine, int limit) {
    for (int i = 0; i < limit; ++i) {
        engine.Tick(1.0f / 60.0f);
        // The result is the engine's own frame count, not the number of ticks made here, so frames
        // run before the call are included.
        if (Input::touchCount() > 0)
            return Time::frameCount();
    }
    return 0;
}

TEST_F(ScriptedInputSourceTest, FrameTimedEventsFireOnTheirFrame) {
    script->Tap(When::AtFrame(7), Point::Pixels(1, 1));
    EXPECT_EQ(FrameOfFirstTouch(engine, 20), 7u);
}

TEST_F(ScriptedInputSourceTest, GameTimeEventsFireOnTheFirstFrameAtThatTime) {
    script->Tap(When::AtTime(0.51), Point::Pixels(1, 1));
    uint64_t frame = FrameOfFirstTouch(engine, 60);
    // Frame 30 is at 0.50 s and frame 31 at about 0.517 s, the first one past 0.51.
    EXPECT_EQ(frame, 31u); // 30 frames make 0.5 s
    EXPECT_GE(Time::timeAsDouble(), 0.51);
    // Taking one frame off the time gives the previous frame, which must still lie before the
    // event; together with the line above this proves that no earlier frame could have taken it.
    EXPECT_LT(Time::timeAsDouble() - 1.0 / 60.0, 0.51);
}

TEST_F(ScriptedInputSourceTest, GameTimeEventsWaitWhileTheTimeScaleIsZeroButFrameEventsDoNot) {
    script->Tap(When::AtTime(0.2), Point::Pixels(1, 1));
    script->Key(When::AtFrame(30), KeyCode::Space);
    // Ten frames make about 0.167 s, so the pause begins just short of the tap's 0.2 s, with the
    // key's frame 30 still to come.
    for (int i = 0; i < 10; ++i)
        Tick();
    Time::SetTimeScale(0.0f);
    bool keySeen = false;
    for (int i = 0; i < 100; ++i) {
        Tick();
        keySeen = keySeen || Input::GetKeyDown(KeyCode::Space);
        ASSERT_EQ(Input::touchCount(), 0) << "frame " << Time::frameCount();
    }
    EXPECT_TRUE(keySeen);
    Time::SetTimeScale(1.0f);
    uint64_t frame = FrameOfFirstTouch(engine, 10);
    // Ten running and 100 paused frames lie behind, so the tap can only come after frame 110. The
    // game time is checked instead of an exact frame, because rounding may move it by one.
    EXPECT_GT(frame, 110u);
    EXPECT_GE(Time::timeAsDouble(), 0.2);
    EXPECT_LT(Time::timeAsDouble() - 1.0 / 60.0, 0.2);
}

TEST_F(ScriptedInputSourceTest, ExternalClockEventsFireWhenThatClockIsReached) {
    double music = 0.0;
    // The clock reads the local variable by reference, so an assignment to music takes effect at
    // the next Tick.
    script->SetClock("music", [&] { return music; });
    script->Key(When::AtClock("music", 12.0), KeyCode::Space);
    // A tap on the music clock lasts half a second of music, however many frames that is.
    script->Tap(When::AtClock("music", 12.0), Point::Pixels(5, 5), Hold::Seconds(0.5));
    music = 11.99;
    for (int i = 0; i < 5; ++i) {
        Tick();
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    }
    music = 12.0;
    Tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    ASSERT_EQ(Input::touchCount(), 1);
    // The tap went down at 12.0 and is due to lift at 12.0 + 0.5 = 12.5. At 12.49 it stays down
    // however many frames pass.
    music = 12.49;
    for (int i = 0; i < 10; ++i)
        Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Reaching the value exactly is enough, here as for the events at 12.0 above.
    music = 12.5;
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(script->Finished());
}

TEST_F(ScriptedInputSourceTest, EventsOnAClockRegisteredLaterWaitForIt) {
    // In code an event may name a clock nobody has registered yet; it stays pending and keeps the
    // script unfinished.
    script->Key(When::AtClock("music", 1.0), KeyCode::Space);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_FALSE(script->Finished());
    // The first reading is already past 1.0. The event fires at once instead of being dropped as
    // missed.
    double music = 3.0;
    script->SetClock("music", [&] { return music; });
    Tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(ScriptedInputSourceTest, FractionsFollowTheScreenSize) {
    script->Tap(When::AtFrame(1), Point::Fraction(0.5f, 0.25f));
    // Queued before the screen is resized, so this tap shows that a fraction is turned into pixels
    // when the event fires: 0.5 x 540 = 270 and 0.25 x 960 = 240, not the 540 and 480 of the first
    // tap.
    script->Tap(When::AtFrame(3), Point::Fraction(0.5f, 0.25f));
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(540, 480));
    Screen::SetSize(540, 960);
    Tick();
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 240));
}

TEST_F(ScriptedInputSourceTest, OtherFingersAreTouchesButNotTheMouse) {
    script->Tap(When::AtFrame(1), Point::Pixels(10, 10), Hold::Frames(2), 0);
    script->Tap(When::AtFrame(1), Point::Pixels(50, 50), Hold::Frames(1), 1);
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
    // Finger 1 lifts on this frame while finger 0 is still held, so its release must not show up
    // as a mouse release.
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Keeps the values in order, not just a count, so a call with the wrong focus state shows up as
// well.
class FocusCounter : public Component {
public:
    void OnFocusChanged(bool hasFocus) override { calls.push_back(hasFocus); }
    std::vector<bool> calls;
};

TEST_F(ScriptedInputSourceTest, FocusChangesReachComponentsOnlyWhenTheFocusChanges) {
    auto* counter = GameObject::Create("focus")->AddComponent<FocusCounter>();
    // The second loss finds the focus already gone and must make no call, which leaves one call
    // for frame 2 and one for frame 4.
    script->FocusLost(When::AtFrame(2)).FocusLost(When::AtFrame(3)).FocusGained(When::AtFrame(4));
    Tick();
    Tick();
    EXPECT_FALSE(engine.HasFocus());
    Tick();
    Tick();
    EXPECT_TRUE(engine.HasFocus());
    EXPECT_EQ(counter->calls, (std::vector<bool>{false, true}));
}

TEST_F(ScriptedInputSourceTest, QuitAndText) {
    script->Text(When::AtFrame(2), "Ada").Quit(When::AtFrame(3));
    Tick();
    // Text and quit requests wait for their frame, and the text lasts for that single frame: frame
    // 3 reads empty again.
    EXPECT_EQ(Input::inputString(), "");
    Tick();
    EXPECT_EQ(Input::inputString(), "Ada");
    EXPECT_FALSE(Application::IsQuitRequested());
    Tick();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ScriptedInputSourceTest, KeysThatEditTextTypeTheirEditAsAKeyboardsDo) {
    // Backspace erases back and Return ends the edit in a text field, pressed however; other keys
    // type nothing of their own, and a release types nothing.
    script->Text(When::AtFrame(1), "ab")
        .Key(When::AtFrame(1), KeyCode::Backspace)
        .KeyDown(When::AtFrame(2), KeyCode::Backspace)
        .KeyUp(When::AtFrame(3), KeyCode::Backspace)
        .Key(When::AtFrame(4), KeyCode::Return)
        .KeyDown(When::AtFrame(5), KeyCode::KeypadEnter)
        .Key(When::AtFrame(6), KeyCode::A);
    // Entry i belongs to frame i + 1. On frame 1 the text comes before the key's "\b" because the
    // script queued them in that order; on frame 5 the keypad's Enter types the same "\n" as
    // Return.
    const std::vector<std::string> expected = {"ab\b", "\b", "", "\n", "\n", "", ""};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        Tick();
        EXPECT_EQ(Input::inputString(), expected[i]);
    }
}

TEST_F(ScriptedInputSourceTest, BackToBackTapsOnOneFingerAreTwoTaps) {
    // The second tap goes down in the frame the first one lifts; it begins on the next frame.
    script->Tap(When::AtFrame(1), Point::Pixels(1, 1)).Tap(When::AtFrame(2), Point::Pixels(2, 2));
    std::vector<TouchPhase> phases;
    int downs = 0;
    for (int i = 0; i < 5; ++i) {
        Tick();
        if (Input::touchCount() > 0)
            phases.push_back(Input::GetTouch(0).phase);
        downs += Input::GetMouseButtonDown(0) ? 1 : 0;
    }
    // The second tap asks for frame 2, which still shows the first one ending, so it appears on
    // frames 3 and 4. Five ticks give four phases, the remaining one having no touch.
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                               TouchPhase::Ended}));
    EXPECT_EQ(downs, 2);
}

// Faults in code throw std::invalid_argument as the event is queued, where a faulty script file
// throws std::runtime_error. The two types are unrelated below std::exception, so a handler for
// one does not catch the other.
TEST_F(ScriptedInputSourceTest, InvalidEventsInCodeAreRefused) {
    EXPECT_THROW(script->Swipe(When::AtFrame(1), Point::Pixels(0, 0), Point::Pixels(1, 1), Hold::Frames(0)),
                 std::invalid_argument);
    EXPECT_THROW(script->Tap(When::AtFrame(1), Point::Pixels(0, 0), Hold::Frames(-1)), std::invalid_argument);
    EXPECT_THROW(script->Tap(When::AtFrame(1), Point::Pixels(0, 0), Hold::Frames(1), -2),
                 std::invalid_argument);
    EXPECT_THROW(script->Key(When::AtFrame(1), KeyCode::None), std::invalid_argument);
    EXPECT_THROW(script->Key(When::AtClock("", 1.0), KeyCode::A), std::invalid_argument);
    // Refused events leave nothing behind in the queue.
    EXPECT_TRUE(script->Finished());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(ScriptedInstantTest, AnEventCarriesTheInstantItsClockReachedItsValueBetweenTwoFrames) {
    Engine engine;
    auto owned = std::make_unique<ScriptedInputSource>();
    ScriptedInputSource* script = owned.get();
    engine.AddSystem(std::make_unique<InputSystem>(std::move(owned)));
    double music = 0.0;
    script->SetClock("music", [&] { return music; });
    script->Tap(ScriptedInputSource::When::AtClock("music", 0.25), ScriptedInputSource::Point::Pixels(5, 5));
    script->Key(ScriptedInputSource::When::AtTime(0.21), KeyCode::Space);
    const float step = 0.1f;
    for (int frame = 1; frame <= 3; ++frame) {
        // Set before the tick, so the source reads the value that belongs to this frame.
        music = 0.1 * frame; // the music runs with the frames here
        engine.Tick(step);
    }
    // Frame 3 (music 0.3) took the tap; its instant lies half-way from frame 2's instant to frame 3's.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).instant, engine.FrameInstant() - 0.05, 1e-9);
    // The key fired on frame 3 too (game time 0.3); the clock reached 0.21 a tenth of the way there.
    ASSERT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Game time 0.21 lies 0.01 after frame 2 and so 0.09 before frame 3.
    EXPECT_NEAR(Input::snapshot().KeyDownInstant(KeyCode::Space), engine.FrameInstant() - 0.09, 1e-6);
}

TEST(ScriptedInstantTest, AnEventOnAClocksFirstRunningFrameHappensWhereItsOwnTimeFalls) {
    // A clock that reads -1 until it is seen running (up to `lag` frames after its 0, as the music
    // is), or one counting up to its 0 from below; events at and just below its 0 and later.
    struct Case {
        float fps;
        int lag;
        bool leadIn;
    };
    const Case cases[] = {{30.0f, 0, false}, {60.0f, 0, false},  {144.0f, 0, false},
                          {60.0f, 1, false}, {144.0f, 2, false}, {60.0f, 0, true}};
    const double start = 0.1234; // the instant of the clock's 0
    // The first two values lie above the -1 of a waiting clock, so they come due together on the
    // first frame it runs. A straight line from -1 to that first reading would put them almost on
    // the frame itself; their own times lie as far before it as the reading exceeds the value.
    const double values[] = {-1e-4, 0.0, 0.3};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps, lag " << c.lag << ", lead-in " << c.leadIn);
        Engine engine;
        auto owned = std::make_unique<ScriptedInputSource>();
        ScriptedInputSource* script = owned.get();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(owned)));
        const double step = 1.0 / c.fps;
        script->SetClock("music", [&] {
            const double t = engine.FrameInstant() - start;
            if (c.leadIn)
                return t;
            // With a lag of one frame the first running reading is between one and two steps past
            // 0, so the instant of 0 lies even before the previous frame.
            return t < c.lag * step ? -1.0 : t;
        });
        // Each event gets its own finger, so taps that begin on the same frame stay apart and the
        // finger number serves as the index into instants.
        for (size_t i = 0; i < std::size(values); ++i)
            script->Tap(When::AtClock("music", values[i]), Point::Pixels(5, 5), Hold::Frames(1),
                        static_cast<int>(i));
        // The expected instants are all positive, so an event that never begins keeps its -1 and
        // fails the check below.
        std::vector<double> instants(std::size(values), -1.0);
        // The limit is one second of frames; the last event, at 0.1234 + 0.3 = 0.4234 s, falls
        // well inside it.
        for (int frame = 0; frame < c.fps && !script->Finished(); ++frame) {
            engine.Tick(static_cast<float>(step));
            for (int t = 0; t < Input::touchCount(); ++t)
                if (Input::GetTouch(t).phase == TouchPhase::Began)
                    instants[static_cast<size_t>(Input::GetTouch(t).fingerId)] = Input::GetTouch(t).instant;
        }
        for (size_t i = 0; i < std::size(values); ++i)
            EXPECT_NEAR(instants[i], start + values[i], 1e-6) << values[i];
    }
}

} // namespace
} // namespace engine
