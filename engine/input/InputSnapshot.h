#pragma once
// What the player did up to this frame, as one frame's readers see it: keys, mouse buttons and
// touches with their down/held/up state, the pointer position and the text typed. Built once per
// frame by InputFrameBuilder and never changed while the frame runs.

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace engine {

class InputSnapshot {
public:
    /// Mouse buttons 0 (left, primary), 1 (right), 2 (middle), 3 and 4 (side buttons).
    static constexpr int MOUSE_BUTTON_COUNT = 5;

    InputSnapshot();

    bool GetKeyDown(KeyCode key) const { return Test(keysDown_, key); }
    bool GetKey(KeyCode key) const { return Test(keysHeld_, key); }
    bool GetKeyUp(KeyCode key) const { return Test(keysUp_, key); }

    bool GetMouseButtonDown(int button) const { return TestButton(buttonsDown_, button); }
    bool GetMouseButton(int button) const { return TestButton(buttonsHeld_, button); }
    bool GetMouseButtonUp(int button) const { return TestButton(buttonsUp_, button); }
    /// Screen pixels, origin at the lower left, y up.
    Vec2 mousePosition() const { return mousePosition_; }

    /// The instant the key last went down (Engine::InstantNow's time line); 0 if it never did.
    double KeyDownInstant(KeyCode key) const {
        int i = static_cast<int>(key);
        return i > 0 && i < KEY_CODE_COUNT ? keyDownInstants_[static_cast<size_t>(i)] : 0.0;
    }
    /// The instant the button last went down; 0 if it never did.
    double MouseButtonDownInstant(int button) const {
        return button >= 0 && button < MOUSE_BUTTON_COUNT ? buttonDownInstants_[static_cast<size_t>(button)]
                                                          : 0.0;
    }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Throws std::out_of_range outside 0..touchCount()-1.
    const Touch& GetTouch(int index) const;

    /// Text typed this frame (UTF-8); a backspace shows as '\b' and Return as '\n'.
    const std::string& inputString() const { return inputString_; }
    /// A key or a mouse button went down this frame.
    bool anyKeyDown() const { return keysDown_.any() || buttonsDown_.any(); }
    /// A key or a mouse button is held.
    bool anyKey() const { return keysHeld_.any() || buttonsHeld_.any(); }

private:
    friend class InputFrameBuilder;
    using Keys = std::bitset<KEY_CODE_COUNT>;
    using Buttons = std::bitset<MOUSE_BUTTON_COUNT>;

    static bool Test(const Keys& set, KeyCode key) {
        int i = static_cast<int>(key);
        return i > 0 && i < KEY_CODE_COUNT && set.test(static_cast<size_t>(i));
    }
    static bool TestButton(const Buttons& set, int button) {
        return button >= 0 && button < MOUSE_BUTTON_COUNT && set.test(static_cast<size_t>(button));
    }

    Keys keysDown_, keysHeld_, keysUp_;
    Buttons buttonsDown_, buttonsHeld_, buttonsUp_;
    Vec2 mousePosition_;
    std::array<double, KEY_CODE_COUNT> keyDownInstants_{};
    std::array<double, MOUSE_BUTTON_COUNT> buttonDownInstants_{};
    std::vector<Touch> touches_;
    std::string inputString_;
};

} // namespace engine
