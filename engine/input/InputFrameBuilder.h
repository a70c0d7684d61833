#pragma once
// Turns the raw events of one frame (from SDL or a script) into that frame's InputSnapshot.
//
// A press and its release in the same frame must not cancel out: a tap shorter than a frame would
// be lost. So an event that would undo something that happened earlier in this frame (a release
// after a press, a press after a release, a move right after a touch began) is held back to the
// next frame, and every later event of the same key, button or finger waits behind it, in order
// (the pointer's moves wait behind each other).
// A touch therefore shows Began for one whole frame at the point where it went down.

#include "engine/core/Vec2.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"

#include <string_view>
#include <vector>

namespace engine {

class InputFrameBuilder {
public:
    InputFrameBuilder();

    /// Starts a frame: clears what happened last frame (downs, ups, ended touches, text), then
    /// replays the events held back from it.
    void BeginFrame();
    /// Forgets everything, held keys and touches included.
    void Reset();

    /// Key repeats are the source's business: send a key down only when it really goes down.
    void Key(KeyCode key, bool down);
    void MouseButton(int button, bool down);
    /// Screen pixels, origin at the lower left.
    void MouseMove(Vec2 position);
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    void TouchCancel(int fingerId, Vec2 position);
    void Text(std::string_view utf8);

    const InputSnapshot& snapshot() const { return snapshot_; }

private:
    enum class Kind {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        MouseMove,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel
    };
    struct Held {
        Kind kind;
        int code;
        Vec2 position;
    };

    static bool IsKeyKind(Kind k) { return k == Kind::KeyDown || k == Kind::KeyUp; }
    static bool IsTouchKind(Kind k) {
        return k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp || k == Kind::TouchCancel;
    }
    bool KeyWaiting(int code) const;
    bool ButtonWaiting(int button) const;
    bool MouseMoveWaiting() const;
    bool FingerWaiting(int fingerId) const;
    void HoldBack(Kind kind, int code, Vec2 position);
    void TouchEnd(int fingerId, Vec2 position, Kind kind);
    Touch* FindTouch(int fingerId);

    InputSnapshot snapshot_;
    std::vector<Held> waiting_;   // held back to the next frame, in arrival order
    std::vector<Held> replaying_; // last frame's waiting list while it is replayed
};

} // namespace engine
