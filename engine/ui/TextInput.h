#pragma once
// The platform's text entry, started while an input field has the keyboard focus and stopped when
// it loses it: the on-screen keyboard on a phone, composition of accented characters on a desktop.
// The typed text then arrives in Input::inputString(). Input fields call only this, never SDL.
//
// The SDL calls are made only while SDL's video part runs (a window, or the headless renderer);
// without it the state is kept all the same, so tests see what the fields asked for.

#include "engine/core/Rect.h"

namespace engine {

class TextInput {
public:
    /// Starts text entry for a field covering `area` on screen (pixels, origin at the lower left),
    /// which the keyboard should keep clear. Starting again moves the area.
    static void Start(const Rect& area);
    static void Stop();
    /// Whether text entry is on in the current engine.
    static bool active();
    /// The area given to the last Start.
    static Rect area();
};

} // namespace engine
