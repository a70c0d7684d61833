/*
 * Maps key codes to their script names and back through one table, and gives the text that an
 * editing key types. Both directions read the same table, so a name returned by one is accepted by
 * the other.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {

// An entry's index is its key's value, so the order must match the enum: Left has the value 12 and
// stands at index 12. AllNamed notices a gap, not two swapped names.
constexpr std::array<std::string_view, KEY_CODE_COUNT> NAMES = {
    "None",        "Space",
    "Escape",      "Return",
    "Backspace",   "Tab",
    "Delete",      "Insert",
    "Home",        "End",
    "PageUp",      "PageDown",
    "Left",        "Right",
    "Up",          "Down",
    "A",           "B",
    "C",           "D",
    "E",           "F",
    "G",           "H",
    "I",           "J",
    "K",           "L",
    "M",           "N",
    "O",           "P",
    "Q",           "R",
    "S",           "T",
    "U",           "V",
    "W",           "X",
    "Y",           "Z",
    "Alpha0",      "Alpha1",
    "Alpha2",      "Alpha3",
    "Alpha4",      "Alpha5",
    "Alpha6",      "Alpha7",
    "Alpha8",      "Alpha9",
    "Minus",       "Equals",
    "Comma",       "Period",
    "Slash",       "KeypadEnter",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
};

// A name missing from the table would leave an empty entry; catch it at compile time.
constexpr bool AllNamed() {
    for (auto n : NAMES)
        if (n.empty())
            return false;
    return true;
}
static_assert(AllNamed(), "every key code needs its name");

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // A value cast from outside the enum gives an empty view instead of reading past the table.
    return i >= 0 && i < KEY_CODE_COUNT ? NAMES[static_cast<size_t>(i)] : std::string_view{};
}

// A linear search. "None" is found like the rest, so a caller that needs a real key must turn it
// away itself.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyEditText(KeyCode key) {
    switch (key) {
    case KeyCode::Backspace:
        return "\b";
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        return "\n";
    default:
        return {};
    }
}

} // namespace engine
