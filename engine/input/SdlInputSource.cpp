/*
 * Drains SDL's event queue on each Poll and turns what it finds into pointer, button, touch, key
 * and text calls on an InputFrameBuilder, while focus changes and quit go straight to the engine
 * and the application. Unless only window events are wanted, a watch notes the clock as SDL queues
 * each mouse, finger or key event, and Poll later pairs the event with that stamp to learn when it
 * happened. The ring of stamps is shared between the threads that queue events and the one that
 * polls, so stampsLock_ guards it. The left mouse button and real fingers draw touch ids from one
 * pool, so they never hold the same id at once.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/InstantClock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputFrameBuilder.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

namespace {

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2, so
// the value can't be had by subtracting one. The -1 for other buttons makes Handle drop the event.
int ToMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// Compares first, so a repeated window event does not call SetFocus again with the state the
// engine already has.
void ChangeFocus(bool hasFocus) {
    if (!Engine::HasCurrent())
        return;
    Engine& engine = Engine::Current();
    if (engine.HasFocus() != hasFocus)
        engine.SetFocus(hasFocus);
}

} // namespace

// An empty clock falls back to InstantClock::Now. The watch keeps a raw pointer to this object, so
// its address must stay the same until the destructor has removed the watch. If SDL fails to
// start, initialised_ stays false and both Poll and the destructor do nothing.
SdlInputSource::SdlInputSource(std::function<double()> clock, Events events)
    : events_(events), clock_(clock ? std::move(clock) : std::function<double()>(InstantClock::Now)) {
    fingers_.reserve(16);
    initialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!initialised_) {
        Log::Error("Input", std::string("SDL's event subsystem did not start: ") + SDL_GetError());
        return;
    }
    // Only the player's events are stamped.
    if (events_ == Events::All)
        SDL_AddEventWatch(&SdlInputSource::Watch, this);
}

SdlInputSource::~SdlInputSource() {
    if (!initialised_)
        return;
    // SDL holds its watch lock while it calls a watch, so none runs once this returns.
    if (events_ == Events::All)
        SDL_DelEventWatch(&SdlInputSource::Watch, this);
    // Balances the constructor's SDL_InitSubSystem. SDL counts these calls, so other users of the
    // event subsystem keep it running.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Watch and Poll both ask this, and they must agree: a type stamped but never looked up would
// crowd the ring, and one looked up but never stamped would get only the coarser tick-based
// instant. A type added here also needs its own case in SameEvent, or it is matched by type and
// timestamp alone.
bool SdlInputSource::IsStamped(Uint32 type) {
    switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

// Runs on whichever thread queues the event, so the clock must be callable from there as well as
// from the polling thread.
int SDLCALL SdlInputSource::Watch(void* self, SDL_Event* event) {
    if (!IsStamped(event->type))
        return 0;
    auto& source = *static_cast<SdlInputSource*>(self);
    // Read before taking the lock, so a wait for it does not make the event look later than it
    // was.
    const double now = source.clock_();
    std::lock_guard<std::mutex> lock(source.stampsLock_);
    // stampNext_ is the slot to write and the oldest stamp lies stampCount_ slots behind it. If
    // STAMPS were 8, with stampNext_ 2 and stampCount_ 5, the oldest would be at (2 + 8 - 5) % 8 =
    // 5. A full ring overwrites its oldest stamp.
    source.stamps_[source.stampNext_] = {*event, now, false};
    source.stampNext_ = (source.stampNext_ + 1) % STAMPS;
    source.stampCount_ = std::min(source.stampCount_ + 1, STAMPS);
    // SDL ignores a watch's result; unlike an event filter, it can't drop the event.
    return 0;
}

// The queue hands back a copy, so events are recognised by their fields. Timestamps are whole
// milliseconds and several events can share one, hence the further fields. Exact comparison of the
// float positions works because both sides are copies of the same values.
bool SdlInputSource::SameEvent(const SDL_Event& a, const SDL_Event& b) {
    if (a.type != b.type || a.common.timestamp != b.common.timestamp)
        return false;
    switch (a.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return a.button.which == b.button.which && a.button.button == b.button.button &&
               a.button.x == b.button.x && a.button.y == b.button.y;
    case SDL_MOUSEMOTION:
        return a.motion.which == b.motion.which && a.motion.x == b.motion.x && a.motion.y == b.motion.y;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return a.tfinger.touchId == b.tfinger.touchId && a.tfinger.fingerId == b.tfinger.fingerId &&
               a.tfinger.x == b.tfinger.x && a.tfinger.y == b.tfinger.y;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return a.key.keysym.scancode == b.key.keysym.scancode && a.key.keysym.sym == b.key.keysym.sym &&
               a.key.repeat == b.key.repeat;
    default:
        return true;
    }
}

// Uses up the event's stamp, so two identical events each get their own. Without a stamp, for
// instance once the ring has overwritten it, the instant is worked out from SDL's timestamp.
double SdlInputSource::InstantOf(const SDL_Event& event) {
    {
        std::lock_guard<std::mutex> lock(stampsLock_);
        // Oldest first: two threads may queue in the other order than they were stamped, so the
        // first stamp of the same event is taken, not merely the oldest one.
        for (size_t i = 0; i < stampCount_; ++i) {
            Stamp& stamp = stamps_[(stampNext_ + STAMPS - stampCount_ + i) % STAMPS];
            if (stamp.taken || !SameEvent(stamp.event, event))
                continue;
            // Marked, not removed, since it may lie between stamps still waiting. With A, B, C
            // held, taking B leaves the count at 3; taking A then drops both and leaves 1.
            stamp.taken = true;
            const double instant = stamp.instant;
            while (stampCount_ > 0 && stamps_[(stampNext_ + STAMPS - stampCount_) % STAMPS].taken)
                --stampCount_;
            return instant;
        }
    }
    // Unsigned arithmetic: SDL's ticks wrap after 49 days.
    const Uint32 age = SDL_GetTicks() - event.common.timestamp;
    // The age is in milliseconds and the clock in seconds: an event 16 ms old when the clock reads
    // 5.0 happened at 4.984.
    return clock_() - static_cast<double>(age) / 1000.0;
}

void SdlInputSource::Poll(InputFrameBuilder& frame) {
    if (!initialised_)
        return;
    // Read once, so all events of this poll are treated alike. Without an instant clock they keep
    // FRAME_INSTANT.
    const bool stamped = Engine::HasCurrent() && Engine::Current().HasInstantClock();
    SDL_Event event;
    // SDL_PollEvent may gather new platform events and so run Watch inside this call. stampsLock_
    // must not be held here, as it is not recursive and Watch would deadlock on it.
    while (SDL_PollEvent(&event) != 0) {
        // Other events are still taken off the queue and discarded. No watch was added in this
        // mode, so there are no stamps to use up.
        if (events_ == Events::WindowOnly) {
            if (event.type == SDL_WINDOWEVENT || event.type == SDL_QUIT)
                Handle(event, frame);
            continue;
        }
        double instant = InputFrameBuilder::FRAME_INSTANT;
        if (IsStamped(event.type)) {
            // Taken even when unused, so that stale stamps do not pile up.
            const double own = InstantOf(event);
            if (stamped)
                instant = own;
        }
        Handle(event, frame, instant);
    }
}

Vec2 SdlInputSource::WindowToScreen(Uint32 windowId, int x, int y) const {
    // Window coordinates may differ from drawable pixels (high-density displays); scale by the
    // window when there is one, and flip to the lower-left origin.
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // A window without an area would mean dividing by zero; the scale then stays 1.
        if (w > 0 && h > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(w);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(h);
        }
    }
    // In a 400 x 800 window on an 800 x 1600 screen, (100, 200) becomes (200, 1600 - 400) = (200,
    // 1200).
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions from the upper left, so no window size is needed: (0.25,
// 0.25) on 1080 x 1920 becomes (270, 1440).
Vec2 SdlInputSource::NormalizedToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Takes the lowest id not in use: with the mouse on 0 and fingers on 1 and 3 it returns 2. An id
// is free again as soon as its touch ends.
int SdlInputSource::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = (mouseFingerId_ == id) || std::any_of(fingers_.begin(), fingers_.end(),
                                                          [&](const Finger& f) { return f.id == id; });
        if (!used)
            return id;
    }
}

// Returns an index into fingers_, not a touch id, and it holds only until the next erase. Both SDL
// ids are compared because a finger id need not be unique across touch devices.
int SdlInputSource::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].touch == touch && fingers_[i].finger == finger)
            return static_cast<int>(i);
    return -1;
}

void SdlInputSource::Handle(const SDL_Event& event, InputFrameBuilder& frame, double instant) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        int button = ToMouseButton(b.button);
        if (button < 0)
            break;
        Vec2 pos = WindowToScreen(b.windowID, b.x, b.y);
        // Moved first, so the button changes with the pointer already at the place of the click.
        frame.MouseMove(pos, instant);
        frame.MouseButton(button, down, instant);
        // A finger already is a touch; the click SDL makes up for it is only a click.
        if (button != 0 || b.which == SDL_TOUCH_MOUSEID)
            break;
        // The touch id doubles as the pressed state: a second press while it is held, or a release
        // with no press seen, reports no touch.
        if (down && mouseFingerId_ < 0) {
            mouseFingerId_ = FreeFingerId();
            frame.TouchDown(mouseFingerId_, pos, instant);
        } else if (!down && mouseFingerId_ >= 0) {
            frame.TouchUp(mouseFingerId_, pos, instant);
            mouseFingerId_ = -1;
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        Vec2 pos = WindowToScreen(m.windowID, m.x, m.y);
        frame.MouseMove(pos, instant);
        if (mouseFingerId_ >= 0 && m.which != SDL_TOUCH_MOUSEID)
            frame.TouchMove(mouseFingerId_, pos, instant);
        break;
    }
    case SDL_FINGERDOWN: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        // A second entry for the same finger would outlive its release, which erases only the
        // first one found, and would keep an id in use.
        if (FindFinger(f.touchId, f.fingerId) >= 0)
            break;
        int id = FreeFingerId();
        fingers_.push_back({f.touchId, f.fingerId, id});
        frame.TouchDown(id, NormalizedToScreen(f.x, f.y), instant);
        break;
    }
    case SDL_FINGERMOTION: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        int i = FindFinger(f.touchId, f.fingerId);
        if (i >= 0)
            frame.TouchMove(fingers_[static_cast<size_t>(i)].id, NormalizedToScreen(f.x, f.y), instant);
        break;
    }
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        int i = FindFinger(f.touchId, f.fingerId);
        if (i < 0)
            break;
        // The id is read before the erase, which shifts the later entries down.
        frame.TouchUp(fingers_[static_cast<size_t>(i)].id, NormalizedToScreen(f.x, f.y), instant);
        fingers_.erase(fingers_.begin() + i);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = ToKeyCode(event.key.keysym.sym);
        bool down = event.type == SDL_KEYDOWN;
        // Auto-repeats are left out here, so holding a key reports a single press.
        if (down && event.key.repeat == 0)
            frame.Key(key, true, instant);
        if (!down)
            frame.Key(key, false, instant);
        // A held key's repeats go on editing.
        if (std::string_view edit = KeyEditText(key); down && !edit.empty())
            frame.Text(edit);
        break;
    }
    case SDL_TEXTINPUT:
        frame.Text(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            ChangeFocus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ChangeFocus(false);
        break;
    case SDL_QUIT:
        Application::Quit();
        break;
    default:
        break;
    }
}

// Works from the key's symbol, not its place on the keyboard, so letters follow the player's
// layout. The three ranges need KeyCode to keep its letters, digits and function keys in unbroken
// runs: SDLK_d is SDLK_a + 3 and must land three after KeyCode::A.
KeyCode SdlInputSource::ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    // The range stops at F12 because SDL's codes for F13 and up do not follow on from it.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    // The phone's back button arrives as AC_BACK; the game reads it as Escape.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace engine
