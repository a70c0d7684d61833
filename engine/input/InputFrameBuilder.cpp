#include "engine/input/InputFrameBuilder.h"

#include <algorithm>

namespace engine {

InputFrameBuilder::InputFrameBuilder() {
    waiting_.reserve(64);
    replaying_.reserve(64);
}

void InputFrameBuilder::Reset() {
    snapshot_ = InputSnapshot();
    waiting_.clear();
    replaying_.clear();
}

void InputFrameBuilder::BeginFrame() {
    InputSnapshot& s = snapshot_;
    s.keysDown_.reset();
    s.keysUp_.reset();
    s.buttonsDown_.reset();
    s.buttonsUp_.reset();
    s.inputString_.clear();
    std::erase_if(s.touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2{};
    }

    replaying_.swap(waiting_);
    waiting_.clear();
    for (const Held& h : replaying_) {
        switch (h.kind) {
        case Kind::KeyDown:
            Key(static_cast<KeyCode>(h.code), true);
            break;
        case Kind::KeyUp:
            Key(static_cast<KeyCode>(h.code), false);
            break;
        case Kind::ButtonDown:
            MouseButton(h.code, true);
            break;
        case Kind::ButtonUp:
            MouseButton(h.code, false);
            break;
        case Kind::MouseMove:
            MouseMove(h.position);
            break;
        case Kind::TouchDown:
            TouchDown(h.code, h.position);
            break;
        case Kind::TouchMove:
            TouchMove(h.code, h.position);
            break;
        case Kind::TouchUp:
            TouchUp(h.code, h.position);
            break;
        case Kind::TouchCancel:
            TouchCancel(h.code, h.position);
            break;
        }
    }
    replaying_.clear();
}

bool InputFrameBuilder::KeyWaiting(int code) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const Held& h) { return IsKeyKind(h.kind) && h.code == code; });
}

bool InputFrameBuilder::ButtonWaiting(int button) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Held& h) {
        return (h.kind == Kind::ButtonDown || h.kind == Kind::ButtonUp) && h.code == button;
    });
}

bool InputFrameBuilder::MouseMoveWaiting() const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [](const Held& h) { return h.kind == Kind::MouseMove; });
}

bool InputFrameBuilder::FingerWaiting(int fingerId) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const Held& h) { return IsTouchKind(h.kind) && h.code == fingerId; });
}

void InputFrameBuilder::HoldBack(Kind kind, int code, Vec2 position) {
    // Moves only matter for where they end: a move waiting right behind another of the same
    // pointer replaces it, so a fast drag does not pile up a long list.
    bool touch = IsTouchKind(kind);
    if (kind == Kind::MouseMove || kind == Kind::TouchMove) {
        for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
            bool same = touch ? (IsTouchKind(it->kind) && it->code == code)
                              : (it->kind == Kind::MouseMove || it->kind == Kind::ButtonDown ||
                                 it->kind == Kind::ButtonUp);
            if (!same)
                continue;
            if (it->kind == kind) {
                it->position = position;
                return;
            }
            break;
        }
    }
    waiting_.push_back({kind, code, position});
}

void InputFrameBuilder::Key(KeyCode key, bool down) {
    int code = static_cast<int>(key);
    if (code <= 0 || code >= KEY_CODE_COUNT)
        return;
    if (KeyWaiting(code)) {
        HoldBack(down ? Kind::KeyDown : Kind::KeyUp, code, {});
        return;
    }
    auto bit = static_cast<size_t>(code);
    InputSnapshot& s = snapshot_;
    if (down) {
        if (s.keysHeld_.test(bit))
            return;
        if (s.keysUp_.test(bit)) {
            HoldBack(Kind::KeyDown, code, {});
            return;
        }
        s.keysHeld_.set(bit);
        s.keysDown_.set(bit);
    } else {
        if (!s.keysHeld_.test(bit))
            return;
        if (s.keysDown_.test(bit)) {
            HoldBack(Kind::KeyUp, code, {});
            return;
        }
        s.keysHeld_.reset(bit);
        s.keysUp_.set(bit);
    }
}

void InputFrameBuilder::MouseButton(int button, bool down) {
    if (button < 0 || button >= InputSnapshot::MOUSE_BUTTON_COUNT)
        return;
    if (ButtonWaiting(button)) {
        HoldBack(down ? Kind::ButtonDown : Kind::ButtonUp, button, {});
        return;
    }
    auto bit = static_cast<size_t>(button);
    InputSnapshot& s = snapshot_;
    if (down) {
        if (s.buttonsHeld_.test(bit))
            return;
        if (s.buttonsUp_.test(bit)) {
            HoldBack(Kind::ButtonDown, button, {});
            return;
        }
        s.buttonsHeld_.set(bit);
        s.buttonsDown_.set(bit);
    } else {
        if (!s.buttonsHeld_.test(bit))
            return;
        if (s.buttonsDown_.test(bit)) {
            HoldBack(Kind::ButtonUp, button, {});
            return;
        }
        s.buttonsHeld_.reset(bit);
        s.buttonsUp_.set(bit);
    }
}

void InputFrameBuilder::MouseMove(Vec2 position) {
    // The pointer stays where a button went down for that frame, like a touch that began.
    bool moveWaiting = MouseMoveWaiting();
    if (!moveWaiting && position == snapshot_.mousePosition_)
        return;
    if (moveWaiting || snapshot_.buttonsDown_.any()) {
        HoldBack(Kind::MouseMove, 0, position);
        return;
    }
    snapshot_.mousePosition_ = position;
}

Touch* InputFrameBuilder::FindTouch(int fingerId) {
    for (Touch& t : snapshot_.touches_)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

void InputFrameBuilder::TouchDown(int fingerId, Vec2 position) {
    if (FingerWaiting(fingerId)) {
        HoldBack(Kind::TouchDown, fingerId, position);
        return;
    }
    Touch* t = FindTouch(fingerId);
    if (t == nullptr) {
        snapshot_.touches_.push_back(Touch{fingerId, position, Vec2{}, TouchPhase::Began});
        return;
    }
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        HoldBack(Kind::TouchDown, fingerId, position);
        return;
    }
    // A second down for a finger that is already down: the source lost its up; take it as a move.
    TouchMove(fingerId, position);
}

void InputFrameBuilder::TouchMove(int fingerId, Vec2 position) {
    if (FingerWaiting(fingerId)) {
        HoldBack(Kind::TouchMove, fingerId, position);
        return;
    }
    Touch* t = FindTouch(fingerId);
    if (t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return;
    if (t->phase == TouchPhase::Began) {
        HoldBack(Kind::TouchMove, fingerId, position);
        return;
    }
    if (position == t->position)
        return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Moved;
}

void InputFrameBuilder::TouchUp(int fingerId, Vec2 position) {
    TouchEnd(fingerId, position, Kind::TouchUp);
}

void InputFrameBuilder::TouchCancel(int fingerId, Vec2 position) {
    TouchEnd(fingerId, position, Kind::TouchCancel);
}

void InputFrameBuilder::TouchEnd(int fingerId, Vec2 position, Kind kind) {
    if (FingerWaiting(fingerId)) {
        HoldBack(kind, fingerId, position);
        return;
    }
    Touch* t = FindTouch(fingerId);
    if (t == nullptr || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return;
    if (t->phase == TouchPhase::Began) {
        HoldBack(kind, fingerId, position);
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
}

void InputFrameBuilder::Text(std::string_view utf8) {
    snapshot_.inputString_.append(utf8);
}

} // namespace engine
