#pragma once
// Turns the raw events of one frame (from SDL or a script) into that frame's InputSnapshot.
//
// A press and its release in the same frame must not cancel out: a tap shorter than a frame would
// be lost. So an event that would undo something that happened earlier in this frame (a release
// after a press, a press after a release, a move right after a touch began) is held back to the
// next frame, and every later event of the same key, button or finger waits behind it, in order
// (the pointer's moves wait behind each other).
// A touch therefore shows Began for one whole frame at the point where it went down.
//
// Every event carries the instant it happened (Engine::InstantNow's time line); an event given
// without one happened at the frame's instant. A held-back event keeps its own instant.
//
// Each key, button, finger and the pointer has its own queue of waiting events, and a frame replays
// only the queue heads that can apply, in arrival order, so a frame costs time in proportion to the
// events it takes, however many wait.

#include "engine/core/Vec2.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class InputFrameBuilder {
public:
    /// An event without its own instant happened at the frame's instant.
    static constexpr double FRAME_INSTANT = -1.0e300;

    InputFrameBuilder();

    /// Starts a frame at `instant`: clears what happened last frame (downs, ups, ended touches,
    /// text), then replays the events held back from it.
    void BeginFrame(double instant = 0.0);
    /// Forgets everything, held keys and touches included.
    void Reset();

    /// Key repeats are the source's business: send a key down only when it really goes down.
    void Key(KeyCode key, bool down, double instant = FRAME_INSTANT);
    void MouseButton(int button, bool down, double instant = FRAME_INSTANT);
    /// Screen pixels, origin at the lower left.
    void MouseMove(Vec2 position, double instant = FRAME_INSTANT);
    void TouchDown(int fingerId, Vec2 position, double instant = FRAME_INSTANT);
    void TouchMove(int fingerId, Vec2 position, double instant = FRAME_INSTANT);
    void TouchUp(int fingerId, Vec2 position, double instant = FRAME_INSTANT);
    void TouchCancel(int fingerId, Vec2 position, double instant = FRAME_INSTANT);
    void Text(std::string_view utf8);

    const InputSnapshot& snapshot() const { return snapshot_; }
    /// The instant BeginFrame was given.
    double frameInstant() const { return frameInstant_; }
    /// Events waiting for a later frame.
    size_t WaitingCount() const { return waitingCount_; }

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
        double instant;
        uint64_t seq;
    };
    // The waiting events of one key, button, finger or of the pointer's moves, oldest at `head`.
    struct Channel {
        std::vector<Held> queue;
        size_t head = 0;
        bool pending = false; // listed in pending_
        bool blocked = false; // its head could not apply this frame
        bool Empty() const { return head >= queue.size(); }
    };

    static constexpr int BUTTON_CHANNELS = KEY_CODE_COUNT;
    static constexpr int MOVE_CHANNEL = BUTTON_CHANNELS + InputSnapshot::MOUSE_BUTTON_COUNT;
    static constexpr int FIRST_FINGER_CHANNEL = MOVE_CHANNEL + 1;

    double Stamp(double instant) const { return instant == FRAME_INSTANT ? frameInstant_ : instant; }
    int FingerChannel(int fingerId);
    void HoldBack(int channel, Kind kind, int code, Vec2 position, double instant);
    // Each applies the event and answers true, or answers false when it must wait for a later frame.
    bool Apply(const Held& held);
    bool ApplyKey(int code, bool down, double instant);
    bool ApplyButton(int button, bool down, double instant);
    bool ApplyMouseMove(Vec2 position);
    bool ApplyTouchDown(int fingerId, Vec2 position, double instant);
    bool ApplyTouchMove(int fingerId, Vec2 position, double instant);
    bool ApplyTouchEnd(int fingerId, Vec2 position, Kind kind, double instant);
    void Replay();
    Touch* FindTouch(int fingerId);

    InputSnapshot snapshot_;
    double frameInstant_ = 0.0;
    std::vector<Channel> channels_;
    std::vector<int> fingerIds_; // finger id of channel FIRST_FINGER_CHANNEL + i
    std::vector<int> pending_;   // channels with waiting events
    uint64_t nextSeq_ = 0;
    uint64_t lastPointerSeq_ = 0; // the newest held move or button event
    size_t waitingCount_ = 0;
};

} // namespace engine
