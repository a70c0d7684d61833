#include "engine/input/SdlInputSource.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputFrameBuilder.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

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

void ChangeFocus(bool hasFocus) {
    if (!Engine::HasCurrent())
        return;
    Engine& engine = Engine::Current();
    if (engine.HasFocus() != hasFocus)
        engine.SetFocus(hasFocus);
}

} // namespace

SdlInputSource::SdlInputSource() {
    fingers_.reserve(16);
    initialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!initialised_)
        Log::Error("Input", std::string("SDL's event subsystem did not start: ") + SDL_GetError());
}

SdlInputSource::~SdlInputSource() {
    if (initialised_)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::Poll(InputFrameBuilder& frame) {
    if (!initialised_)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event, frame);
}

Vec2 SdlInputSource::WindowToScreen(Uint32 windowId, int x, int y) const {
    // Window coordinates may differ from drawable pixels (high-density displays); scale by the
    // window when there is one, and flip to the lower-left origin.
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(w);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

Vec2 SdlInputSource::NormalizedToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

int SdlInputSource::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = (mouseFingerId_ == id) || std::any_of(fingers_.begin(), fingers_.end(),
                                                          [&](const Finger& f) { return f.id == id; });
        if (!used)
            return id;
    }
}

int SdlInputSource::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].touch == touch && fingers_[i].finger == finger)
            return static_cast<int>(i);
    return -1;
}

void SdlInputSource::Handle(const SDL_Event& event, InputFrameBuilder& frame) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        int button = ToMouseButton(b.button);
        if (button < 0)
            break;
        Vec2 pos = WindowToScreen(b.windowID, b.x, b.y);
        frame.MouseMove(pos);
        frame.MouseButton(button, down);
        // A finger already is a touch; the click SDL makes up for it is only a click.
        if (button != 0 || b.which == SDL_TOUCH_MOUSEID)
            break;
        if (down && mouseFingerId_ < 0) {
            mouseFingerId_ = FreeFingerId();
            frame.TouchDown(mouseFingerId_, pos);
        } else if (!down && mouseFingerId_ >= 0) {
            frame.TouchUp(mouseFingerId_, pos);
            mouseFingerId_ = -1;
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        Vec2 pos = WindowToScreen(m.windowID, m.x, m.y);
        frame.MouseMove(pos);
        if (mouseFingerId_ >= 0 && m.which != SDL_TOUCH_MOUSEID)
            frame.TouchMove(mouseFingerId_, pos);
        break;
    }
    case SDL_FINGERDOWN: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        if (FindFinger(f.touchId, f.fingerId) >= 0)
            break;
        int id = FreeFingerId();
        fingers_.push_back({f.touchId, f.fingerId, id});
        frame.TouchDown(id, NormalizedToScreen(f.x, f.y));
        break;
    }
    case SDL_FINGERMOTION: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        int i = FindFinger(f.touchId, f.fingerId);
        if (i >= 0)
            frame.TouchMove(fingers_[static_cast<size_t>(i)].id, NormalizedToScreen(f.x, f.y));
        break;
    }
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        int i = FindFinger(f.touchId, f.fingerId);
        if (i < 0)
            break;
        frame.TouchUp(fingers_[static_cast<size_t>(i)].id, NormalizedToScreen(f.x, f.y));
        fingers_.erase(fingers_.begin() + i);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = ToKeyCode(event.key.keysym.sym);
        bool down = event.type == SDL_KEYDOWN;
        if (down && event.key.repeat == 0)
            frame.Key(key, true);
        if (!down)
            frame.Key(key, false);
        if (down && key == KeyCode::Backspace)
            frame.Text("\b");
        if (down && (key == KeyCode::Return || key == KeyCode::KeypadEnter))
            frame.Text("\n");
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

KeyCode SdlInputSource::ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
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
