#pragma once
// Input from SDL's event queue, for runs in a window (or on a phone). Each frame it drains the
// queue with SDL_PollEvent:
//   - the left mouse button is finger 0 (down: Began, motion while held: Moved, up: Ended) and also
//     mouse button 0; the other buttons are mouse buttons 1 (right) and 2 (middle);
//   - touchscreen fingers are touches, numbered with the lowest free id; the mouse events SDL makes
//     up for a finger only move the pointer and press button 0, so one finger is one touch;
//   - keys become KeyCode downs and ups (repeats are not downs); typed text goes to inputString,
//     with '\b' for Backspace and '\n' for Return, repeats included, so held Backspace erases;
//   - window focus changes reach Engine::SetFocus (only when the focus really changes);
//   - SDL_QUIT asks Application::Quit().
// Positions are turned into screen pixels with the origin at the lower left. Other systems that need
// SDL's events (window resizes) watch them with SDL_AddEventWatch, which sees every event.
// Headless runs use a script instead; nothing here is needed there.

#include "engine/core/Vec2.h"
#include "engine/input/IInputSource.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>
#include <vector>

namespace engine {

class SdlInputSource : public IInputSource {
public:
    /// Starts SDL's event subsystem (counted by SDL, so it is safe beside a window's own init).
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(InputFrameBuilder& frame) override;
    /// Handles one event; Poll calls it for each event in the queue.
    void Handle(const SDL_Event& event, InputFrameBuilder& frame);

    static KeyCode ToKeyCode(SDL_Keycode key);

private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };

    Vec2 WindowToScreen(Uint32 windowId, int x, int y) const;
    static Vec2 NormalizedToScreen(float x, float y);
    int FreeFingerId() const;
    int FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;

    std::vector<Finger> fingers_;
    int mouseFingerId_ = -1; // the touch the left button stands for while held (usually 0)
    bool initialised_ = false;
};

} // namespace engine
