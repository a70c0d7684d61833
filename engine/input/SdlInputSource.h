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
// Headless runs use a script instead; nothing here is needed there. A window run with a script
// keeps one of these for the window's own events only (Events::WindowOnly): the script plays the
// player, while resizes, the close button, focus from the window manager and the quit SDL makes of
// SIGTERM and SIGINT act as without it.
//
// Time stamps: SDL's own stamp is SDL_GetTicks() in whole milliseconds, too coarse to judge a tap.
// An event watch, which SDL calls on the thread that queues the event at the moment it is queued,
// reads the instant clock then; Poll finds each event's stamp again and hands it to the frame. An
// event the watch missed takes SDL's stamp brought onto the clock. The stamps are used only when
// the engine's instants run on that clock (Engine::HasInstantClock); otherwise events happen at
// their frame's instant. Events that SDL reads from the window system while Poll pumps are stamped
// then, so on a desktop they gain little; a phone's touches are queued by its own input thread.

#include "engine/core/Vec2.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputFrameBuilder.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>
#include <array>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class SdlInputSource : public IInputSource {
public:
    /// What the source passes on: everything, or only the window's events and the quit (the
    /// player's touches, clicks, keys and text are then drained and dropped).
    enum class Events { All, WindowOnly };

    /// Starts SDL's event subsystem (counted by SDL, so it is safe beside a window's own init) and
    /// watches the queue. `clock` stamps the events (seconds, any thread); InstantClock by default.
    explicit SdlInputSource(std::function<double()> clock = {}, Events events = Events::All);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(InputFrameBuilder& frame) override;
    /// Handles one event that happened at `instant`; Poll calls it for each event in the queue.
    void Handle(const SDL_Event& event, InputFrameBuilder& frame,
                double instant = InputFrameBuilder::FRAME_INSTANT);
    /// The instant SDL queued `event`, on the clock: the watch's stamp of it (taken once), else
    /// SDL's millisecond stamp brought onto the clock.
    double InstantOf(const SDL_Event& event);

    static KeyCode ToKeyCode(SDL_Keycode key);

private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };

    struct Stamp {
        SDL_Event event;
        double instant = 0.0;
        bool taken = false;
    };
    // Enough for a burst of several frames' events; older stamps are overwritten.
    static constexpr size_t STAMPS = 256;

    static int SDLCALL Watch(void* self, SDL_Event* event);
    static bool IsStamped(Uint32 type);
    static bool SameEvent(const SDL_Event& a, const SDL_Event& b);

    Vec2 WindowToScreen(Uint32 windowId, int x, int y) const;
    static Vec2 NormalizedToScreen(float x, float y);
    int FreeFingerId() const;
    int FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;

    std::vector<Finger> fingers_;
    int mouseFingerId_ = -1; // the touch the left button stands for while held (usually 0)
    bool initialised_ = false;
    Events events_ = Events::All;

    std::function<double()> clock_;
    std::mutex stampsLock_; // the watch runs on whichever thread queues the event
    std::array<Stamp, STAMPS> stamps_{};
    size_t stampNext_ = 0;  // where the next stamp goes
    size_t stampCount_ = 0; // stamps kept, the oldest at stampNext_ - stampCount_
};

} // namespace engine
