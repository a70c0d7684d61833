/*
 * Feeds SDL's event queue with hand-made events and checks what the static Input queries answer
 * after a frame. The helpers fill in an SDL_Event and push it; Tick then runs one engine frame, in
 * which the InputSystem turns the queued events into touches, keys and text through its
 * SdlInputSource. A scenario is therefore push, Tick, read, and whatever is pushed before one Tick
 * belongs to the same frame. The SDL queue and the quit request outlive an engine, so the fixture
 * clears them around each test.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Synthetic events pushed into SDL's queue; the events subsystem works without a display.
class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events left in the queue would be read by the first Tick and upset the exact touch
        // counts and strings below.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine = std::make_unique<Engine>();
        // Ownership runs downwards: the engine owns the system, which owns the source.
        engine->AddSystem(std::make_unique<InputSystem>(std::make_unique<SdlInputSource>()));
    }
    // The engine goes first, while SDL is still initialised, because it owns the source that uses
    // SDL. The quit request is static, so without the reset the quit test would leave it set for
    // later tests in the same process.
    void TearDown() override {
        engine.reset();
        SDL_Quit();
        Application::ResetQuitRequest();
    }
    void Tick() { engine->Tick(1.0f / 60.0f); }

    // Takes the event by value since SDL_PushEvent wants a non-const pointer; SDL copies it into
    // the queue. A result of 1 means queued, 0 filtered out. ASSERT_EQ returns from this function
    // only, so a failed push is recorded while the calling test runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // x and y are window pixels with y down. A `which` of 0 stands for an ordinary mouse,
    // SDL_TOUCH_MOUSEID for clicks SDL derives from a finger.
    static void Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    // Unlike mouse events, finger positions are fractions of the window from 0 to 1, again with y
    // down. The touch device is the same for every call, so only the finger id tells fingers
    // apart.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // A non-zero repeat marks the automatic repeat of a key that is still held.
    static void KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(SdlInputSourceTest, TheMouseIsFingerZeroWithTheOriginAtTheLowerLeft) {
    // Window coordinates have y down; the screen is 1080 x 1920 with y up.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // y is flipped against the screen height: 1920 - 200 = 1720.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 1720));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 1720));

    Motion(150, 250);
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(150, 1670));
    // 50 pixels down in the window is -50 here: 1670 - 1720.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(50, -50));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // With no event in the frame the held touch stays listed and turns Stationary.
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 250);
    Tick();
    // A released touch is still listed for the frame in which it ends, and is gone after the next
    // Tick.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Motion without a button held moves the pointer only.
    Motion(300, 20);
    Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 1900));
}

// Press and release arrive in the same frame but are reported in two: Began first, Ended a frame
// later. Otherwise code that waits for the press would miss a quick tap.
TEST_F(SdlInputSourceTest, AClickWithinOneFrameStillBegins) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputSourceTest, OtherButtonsAreNotTouches) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20);
    Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputSourceTest, FingersAreTouchesAndTheirMadeUpClicksAreNotASecondTouch) {
    // SDL's finger ids are arbitrary; they are renumbered from 0 in order of arrival, so 77
    // becomes 0 and 78 becomes 1. The position is 0.25 * 1080 = 270 and 1920 - 0.25 * 1920 = 1440.
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    // What SDL makes up for the first finger: a click from the touch mouse.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 78, 0.5f, 1.0f);
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 1440));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // A fraction of 1.0 is the bottom edge of the window, which is y = 0 on the screen.
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(540, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f);
    Motion(300, 480, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(540, 960));

    // The freed number goes to the next finger.
    Finger(SDL_FINGERDOWN, 79, 0.0f, 0.0f);
    Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 78 keeps its number 1 but now stands first in the list, so an index passed to
    // GetTouch is not a finger number.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputSourceTest, KeysRepeatsAndText) {
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK); // the phone's back button
    KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL delivers text as UTF-8; the bytes outside ASCII must come through unchanged.
    std::strcpy(text.text.text, "\xC3\xA9");
    Push(text);
    Tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Backspace adds its own character, in event order before the text. Space adds nothing on key
    // down, since printable characters arrive as text events.
    EXPECT_EQ(Input::inputString(), "\b\xC3\xA9");

    KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1);
    KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1);
    Tick();
    // A repeat does not count as a new press, though the key still reads as held.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::inputString(), "\b"); // a held Backspace goes on erasing

    KeyEvent(SDL_KEYUP, SDLK_SPACE);
    Tick();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    // A key edits as it goes down, never as it comes up: one Backspace erases one character and one
    // Return ends the edit once.
    KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    Tick();
    EXPECT_EQ(Input::inputString(), "\n");
    KeyEvent(SDL_KEYUP, SDLK_BACKSPACE);
    KeyEvent(SDL_KEYUP, SDLK_RETURN);
    Tick();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "") << "a key's release typed its edit again";
}

TEST_F(SdlInputSourceTest, KeyMapping) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // Mostly the ends of the letter, digit and function key ranges, where an offset that is one
    // out would show. Caps Lock stands for keys without a mapping, which give None.
    const Case cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return}, {SDLK_LEFT, KeyCode::Left},
        {SDLK_DOWN, KeyCode::Down},     {SDLK_TAB, KeyCode::Tab},       {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputSource::ToKeyCode(c.sym), c.key) << KeyCodeName(c.key);
}

// Keeps the values in order, so a repeated notification would show up as an extra entry.
class FocusCounter : public Component {
public:
    void OnFocusChanged(bool hasFocus) override { calls.push_back(hasFocus); }
    std::vector<bool> calls;
};

TEST_F(SdlInputSourceTest, FocusAndQuit) {
    auto* counter = GameObject::Create("focus")->AddComponent<FocusCounter>();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // The second loss changes nothing and must not be passed on: the component hears false once,
    // then true.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Tick();
    EXPECT_FALSE(engine->HasFocus());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Tick();
    EXPECT_TRUE(engine->HasFocus());
    EXPECT_EQ(counter->calls, (std::vector<bool>{false, true}));

    EXPECT_FALSE(Application::IsQuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Tick();
    EXPECT_TRUE(Application::IsQuitRequested());
}

} // namespace
} // namespace engine
