/*
 * Turns pointer input into drag calls for its listeners. Each update handles one case: a press
 * records time and place, a hold past the minimum duration reports the start and current
 * positions, and a release reports the end. A press that begins over the interface does not set
 * enabledWhenTouchedDown_, so holding it reports nothing, even once the pointer has left the
 * interface.
 */
#include "frame/DragDetector.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "frame/TouchScreen.h"

#include <algorithm>

namespace game {

namespace {

bool OverInterface() {
    return engine::EventSystem::IsPointerOverUI();
}

// Exactly one touch counts; with two fingers down this is false.
bool SingleTouchIn(engine::TouchPhase phase) {
    return engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == phase;
}

} // namespace

bool DragDetector::IsTouchDown() {
    if (OverInterface())
        return false;
    return SingleTouchIn(engine::TouchPhase::Began) || engine::Input::GetMouseButtonDown(0);
}

bool DragDetector::IsTouchUp() {
    if (OverInterface())
        return false;
    return SingleTouchIn(engine::TouchPhase::Ended) || engine::Input::GetMouseButtonUp(0);
}

bool DragDetector::IsPressedDown() {
    return !OverInterface() && engine::Input::GetMouseButton(0);
}

void DragDetector::AddListener(IDragListener* listener) {
    if (listener != nullptr && !IsListening(listener))
        listeners_.push_back(listener);
}

void DragDetector::RemoveListener(IDragListener* listener) {
    std::erase(listeners_, listener);
}

bool DragDetector::IsListening(IDragListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

// A listener may add or remove listeners while being called, so the loops walk this copy and ask
// IsListening before each call, which skips those removed meanwhile.
const std::vector<IDragListener*>& DragDetector::Snapshot() {
    notifying_.assign(listeners_.begin(), listeners_.end());
    return notifying_;
}

void DragDetector::OnUpdate() {
    const float now = engine::Time::time();
    if (IsTouchDown()) {
        enabledWhenTouchedDown_ = true;
        touchStartTime_ = now;
        startTouchPosition_ = TouchScreen::PointerPosition();
    } else if (IsPressedDown() && enabledWhenTouchedDown_) {
        if (now - touchStartTime_ <= DRAG_MIN_DURATION)
            return;
        const engine::Vec3 current = TouchScreen::PointerPosition();
        for (IDragListener* listener : Snapshot())
            if (IsListening(listener))
                listener->OnDragging(startTouchPosition_, current);
    } else if (IsTouchUp()) {
        // Also reached after a press too short for OnDragging, so OnStoppedDragging can come
        // without one.
        if (enabledWhenTouchedDown_) {
            for (IDragListener* listener : Snapshot())
                if (IsListening(listener))
                    listener->OnStoppedDragging();
        }
        enabledWhenTouchedDown_ = false;
    }
}

} // namespace game
