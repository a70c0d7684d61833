#pragma once
// What the player is doing this frame, read by game code: keys, mouse buttons, the pointer and
// touches. Reads the current engine's InputSystem snapshot, so every reader in a frame sees the
// same thing; with no engine or no InputSystem nothing is pressed.
//
// Positions are screen pixels (Screen::width() x Screen::height()), origin at the lower left, y up.
// The mouse's primary button acts as finger 0 as well, as a touch stands for a click on a phone.

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <string>

namespace engine {

class InputSnapshot;

class Input {
public:
    /// The key went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// The key is held (also in the frame it went down).
    static bool GetKey(KeyCode key);
    /// The key went up this frame.
    static bool GetKeyUp(KeyCode key);
    /// A key or a mouse button went down this frame.
    static bool anyKeyDown();
    /// A key or a mouse button is held.
    static bool anyKey();

    /// Button 0 is the primary (left) button, 1 the right one, 2 the middle one.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    static int touchCount();
    /// Throws std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);

    /// Text typed this frame, UTF-8; a backspace shows as '\b' and Return as '\n'.
    static const std::string& inputString();

    /// This frame's whole snapshot (an empty one without an InputSystem).
    static const InputSnapshot& snapshot();
};

} // namespace engine
