/*
 * Builds a per-frame input snapshot from events, spreading them over several frames where one
 * frame could not show them all. An event method tries its event on the snapshot at once; if the
 * Apply function returns false, or older events wait on the same channel, HoldBack queues it. A
 * channel is one key, one button, the pointer's movement or one finger. BeginFrame clears the
 * one-frame state, then Replay applies what waited, so it has to run before the new frame's events
 * are fed.
 */
#include "engine/input/InputFrameBuilder.h"

#include <algorithm>
#include <limits>

namespace engine {

InputFrameBuilder::InputFrameBuilder() {
    // Keys, buttons and pointer movement have their channels from the start; FingerChannel appends
    // one per new finger id.
    channels_.resize(FIRST_FINGER_CHANNEL);
    fingerIds_.reserve(16);
    pending_.reserve(16);
}

void InputFrameBuilder::Reset() {
    snapshot_ = InputSnapshot();
    // Channels are emptied but not removed, because fingerIds_ is kept and its positions must go
    // on matching the finger channels.
    for (Channel& c : channels_) {
        c.queue.clear();
        c.head = 0;
        c.pending = false;
        c.blocked = false;
    }
    pending_.clear();
    waitingCount_ = 0;
}

void InputFrameBuilder::BeginFrame(double instant) {
    frameInstant_ = instant;
    InputSnapshot& s = snapshot_;
    // The held sets are left alone: a key stays held across frames until its release is applied.
    s.keysDown_.reset();
    s.keysUp_.reset();
    s.buttonsDown_.reset();
    s.buttonsUp_.reset();
    s.inputString_.clear();
    // An ended touch has been visible for one frame. Removing it before Replay lets a waiting down
    // of the same finger start a new touch.
    std::erase_if(s.touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches_) {
        // Stationary unless a move or an end is applied later in this frame; the delta restarts
        // from zero with it.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2{};
    }
    // Has to come last, since the Apply functions test the sets and phases reset above.
    Replay();
}

void InputFrameBuilder::Replay() {
    if (pending_.empty())
        return;
    // A block lasts for one Replay; what clashed in the last frame may fit in this one.
    for (int index : pending_)
        channels_[static_cast<size_t>(index)].blocked = false;
    // The oldest head that may still apply goes first, so that the events keep their arrival order.
    for (;;) {
        Channel* best = nullptr;
        uint64_t bestSeq = std::numeric_limits<uint64_t>::max();
        for (int index : pending_) {
            Channel& c = channels_[static_cast<size_t>(index)];
            if (!c.blocked && !c.Empty() && c.queue[c.head].seq < bestSeq) {
                best = &c;
                bestSeq = c.queue[c.head].seq;
            }
        }
        if (best == nullptr)
            break;
        if (Apply(best->queue[best->head])) {
            ++best->head;
            --waitingCount_;
        } else {
            // Blocks the whole channel, so later events of the same key or finger cannot overtake
            // this one. A key tapped twice within one frame shows as down, up, down, up over four
            // frames.
            best->blocked = true;
        }
    }
    std::erase_if(pending_, [this](int index) {
        Channel& c = channels_[static_cast<size_t>(index)];
        // A drained channel leaves the pending list; its next held event puts it back.
        if (c.Empty()) {
            c.queue.clear();
            c.head = 0;
            c.pending = false;
            return true;
        }
        // Drop what was taken once it is most of the queue, keeping the memory.
        if (c.head > 64 && c.head * 2 > c.queue.size()) {
            // With 70 of 100 entries taken, 30 stay and head returns to 0.
            c.queue.erase(c.queue.begin(), c.queue.begin() + static_cast<std::ptrdiff_t>(c.head));
            c.head = 0;
        }
        return false;
    });
}

// Finds a finger's channel or makes one. Adding a channel can move the storage of channels_, so
// callers keep the index and not a reference from before the call.
int InputFrameBuilder::FingerChannel(int fingerId) {
    for (size_t i = 0; i < fingerIds_.size(); ++i)
        if (fingerIds_[i] == fingerId)
            return FIRST_FINGER_CHANNEL + static_cast<int>(i);
    fingerIds_.push_back(fingerId);
    channels_.emplace_back();
    return FIRST_FINGER_CHANNEL + static_cast<int>(fingerIds_.size() - 1);
}

void InputFrameBuilder::HoldBack(int channel, Kind kind, int code, Vec2 position, double instant) {
    Channel& c = channels_[static_cast<size_t>(channel)];
    // Moves only matter for where they end: a move waiting right behind another of the same
    // pointer replaces it, so a fast drag does not pile up a long list.
    if (!c.Empty()) {
        Held& last = c.queue.back();
        // A mouse move is merged if no button event was queued after it. In the order move, press,
        // move, the two moves stay apart, so the press keeps its place between them.
        bool replace = (kind == Kind::TouchMove && last.kind == Kind::TouchMove) ||
                       (kind == Kind::MouseMove && last.seq == lastPointerSeq_);
        if (replace) {
            // The sequence number stays, so the merged move keeps its place in the order.
            last.position = position;
            last.instant = instant;
            return;
        }
    }
    // One counter serves all the channels, which lets Replay compare events from different ones.
    const uint64_t seq = ++nextSeq_;
    c.queue.push_back({kind, code, position, instant, seq});
    ++waitingCount_;
    if (kind == Kind::MouseMove || kind == Kind::ButtonDown || kind == Kind::ButtonUp)
        lastPointerSeq_ = seq;
    // The flag keeps a channel from being listed twice in pending_.
    if (!c.pending) {
        c.pending = true;
        pending_.push_back(channel);
    }
}

bool InputFrameBuilder::Apply(const Held& h) {
    switch (h.kind) {
    case Kind::KeyDown:
        return ApplyKey(h.code, true, h.instant);
    case Kind::KeyUp:
        return ApplyKey(h.code, false, h.instant);
    case Kind::ButtonDown:
        return ApplyButton(h.code, true, h.instant);
    case Kind::ButtonUp:
        return ApplyButton(h.code, false, h.instant);
    case Kind::MouseMove:
        return ApplyMouseMove(h.position);
    case Kind::TouchDown:
        return ApplyTouchDown(h.code, h.position, h.instant);
    case Kind::TouchMove:
        return ApplyTouchMove(h.code, h.position, h.instant);
    case Kind::TouchUp:
    case Kind::TouchCancel:
        return ApplyTouchEnd(h.code, h.position, h.kind, h.instant);
    }
    return true;
}

void InputFrameBuilder::Key(KeyCode key, bool down, double instant) {
    int code = static_cast<int>(key);
    // Drops code 0 and codes outside the table; the code is also the channel index below.
    if (code <= 0 || code >= KEY_CODE_COUNT)
        return;
    instant = Stamp(instant);
    // The queue is tested first: with older events waiting, applying this one now would break
    // their order.
    if (!channels_[static_cast<size_t>(code)].Empty() || !ApplyKey(code, down, instant))
        HoldBack(code, down ? Kind::KeyDown : Kind::KeyUp, code, {}, instant);
}

// Returns true when the event is dealt with, including when it changes nothing, and false when it
// must wait for a later frame.
bool InputFrameBuilder::ApplyKey(int code, bool down, double instant) {
    auto bit = static_cast<size_t>(code);
    InputSnapshot& s = snapshot_;
    if (down) {
        // A repeated down for a held key is used up without a second keysDown_ mark.
        if (s.keysHeld_.test(bit))
            return true;
        // The key went up in this frame; pressing it now would mix two presses in one snapshot, so
        // the down waits.
        if (s.keysUp_.test(bit))
            return false;
        s.keysHeld_.set(bit);
        s.keysDown_.set(bit);
        // A press that had to wait still records the instant it was fed with, not that of the
        // frame showing it.
        s.keyDownInstants_[bit] = instant;
    } else {
        if (!s.keysHeld_.test(bit))
            return true;
        // A quick tap gives the down in one frame and the up in the next, so a reader polling once
        // per frame sees both.
        if (s.keysDown_.test(bit))
            return false;
        s.keysHeld_.reset(bit);
        s.keysUp_.set(bit);
    }
    return true;
}

void InputFrameBuilder::MouseButton(int button, bool down, double instant) {
    if (button < 0 || button >= InputSnapshot::MOUSE_BUTTON_COUNT)
        return;
    instant = Stamp(instant);
    const int channel = BUTTON_CHANNELS + button;
    if (!channels_[static_cast<size_t>(channel)].Empty() || !ApplyButton(button, down, instant))
        HoldBack(channel, down ? Kind::ButtonDown : Kind::ButtonUp, button, {}, instant);
}

// Follows the same rules as ApplyKey, on the button sets.
bool InputFrameBuilder::ApplyButton(int button, bool down, double instant) {
    auto bit = static_cast<size_t>(button);
    InputSnapshot& s = snapshot_;
    if (down) {
        if (s.buttonsHeld_.test(bit))
            return true;
        if (s.buttonsUp_.test(bit))
            return false;
        s.buttonsHeld_.set(bit);
        s.buttonsDown_.set(bit);
        s.buttonDownInstants_[bit] = instant;
    } else {
        if (!s.buttonsHeld_.test(bit))
            return true;
        if (s.buttonsDown_.test(bit))
            return false;
        s.buttonsHeld_.reset(bit);
        s.buttonsUp_.set(bit);
    }
    return true;
}

void InputFrameBuilder::MouseMove(Vec2 position, double instant) {
    instant = Stamp(instant);
    if (!channels_[MOVE_CHANNEL].Empty() || !ApplyMouseMove(position))
        HoldBack(MOVE_CHANNEL, Kind::MouseMove, 0, position, instant);
}

bool InputFrameBuilder::ApplyMouseMove(Vec2 position) {
    // The pointer stays where a button went down for that frame, like a touch that began.
    if (position == snapshot_.mousePosition_)
        return true;
    // The new position waits until BeginFrame clears buttonsDown_.
    if (snapshot_.buttonsDown_.any())
        return false;
    snapshot_.mousePosition_ = position;
    return true;
}

// The pointer leads into touches_ and is valid until a touch is added or removed.
Touch* InputFrameBuilder::FindTouch(int fingerId) {
    for (Touch& t : snapshot_.touches_)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

void InputFrameBuilder::TouchDown(int fingerId, Vec2 position, double instant) {
    instant = Stamp(instant);
    const int channel = FingerChannel(fingerId);
    if (!channels_[static_cast<size_t>(channel)].Empty() || !ApplyTouchDown(fingerId, position, instant))
        HoldBack(channel, Kind::TouchDown, fingerId, position, instant);
}

bool InputFrameBuilder::ApplyTouchDown(int fingerId, Vec2 position, double instant) {
    Touch* t = FindTouch(fingerId);
    if (t == nullptr) {
        snapshot_.touches_.push_back(Touch{fingerId, position, Vec2{}, TouchPhase::Began, instant});
        return true;
    }
    // The finger's previous touch is still listed as finished in this frame, so the new one waits
    // until BeginFrame removes it.
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return false;
    // A second down for a finger that is already down: the source lost its up; take it as a move.
    return ApplyTouchMove(fingerId, position, instant);
}

void InputFrameBuilder::TouchMove(int fingerId, Vec2 position, double instant) {
    instant = Stamp(instant);
    const int channel = FingerChannel(fingerId);
    if (!channels_[static_cast<size_t>(channel)].Empty() || !ApplyTouchMove(fingerId, position, instant))
        HoldBack(channel, Kind::TouchMove, fingerId, position, instant);
}

bool InputFrameBuilder::ApplyTouchMove(int fingerId, Vec2 position, double instant) {
    Touch* t = FindTouch(fingerId);
    // A move without a live touch is used up and ignored, not queued.
    if (t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return true;
    // A new touch shows its starting point for one frame before it moves.
    if (t->phase == TouchPhase::Began)
        return false;
    if (position == t->position)
        return true;
    // Has to precede the position change. Several moves in a frame add up: x from 10 to 12 and
    // then to 15 gives a delta of 5.
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Moved;
    t->instant = instant;
    return true;
}

void InputFrameBuilder::TouchUp(int fingerId, Vec2 position, double instant) {
    instant = Stamp(instant);
    const int channel = FingerChannel(fingerId);
    if (!channels_[static_cast<size_t>(channel)].Empty() ||
        !ApplyTouchEnd(fingerId, position, Kind::TouchUp, instant))
        HoldBack(channel, Kind::TouchUp, fingerId, position, instant);
}

void InputFrameBuilder::TouchCancel(int fingerId, Vec2 position, double instant) {
    instant = Stamp(instant);
    const int channel = FingerChannel(fingerId);
    if (!channels_[static_cast<size_t>(channel)].Empty() ||
        !ApplyTouchEnd(fingerId, position, Kind::TouchCancel, instant))
        HoldBack(channel, Kind::TouchCancel, fingerId, position, instant);
}

bool InputFrameBuilder::ApplyTouchEnd(int fingerId, Vec2 position, Kind kind, double instant) {
    Touch* t = FindTouch(fingerId);
    if (t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return true;
    // Lets even the shortest tap show Began in one frame and its end in a later one.
    if (t->phase == TouchPhase::Began)
        return false;
    // The last stretch up to the lifting point counts as movement too.
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    t->instant = instant;
    return true;
}

void InputFrameBuilder::Text(std::string_view utf8) {
    // Text is not queued: it joins the current frame's string at once, and the next BeginFrame
    // clears it.
    snapshot_.inputString_.append(utf8);
}

} // namespace engine
