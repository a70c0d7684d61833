#pragma once
// Keys the game can ask about, by what the key means (layout-aware), not where it sits.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    KeypadEnter,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// Number of key codes, None included; key codes index arrays of this size.
inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::F12) + 1;

/// The enumerator's own name ("Space", "A", "Alpha1"), as input scripts write it.
std::string_view KeyCodeName(KeyCode key);
/// The key of that name (exact, case-sensitive); nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

/// What a press of the key types into a text field: "\b" (erase back) for Backspace, "\n" (end the
/// edit) for Return and the keypad's Enter, else nothing (characters come as text of their own).
std::string_view KeyEditText(KeyCode key);

} // namespace engine
