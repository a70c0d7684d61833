/*
 * Follows a press from frame to frame: the touch down stores time and place, holding sends
 * positions, and the release ends the drag. enabledWhenTouchedDown_ ties these together, so a
 * press whose start was not seen here sends nothing.
 */
#include "frame/touch/DragDetector.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "frame/touch/InteractionsUtils.h"
#include "frame/touch/TouchScreen.h"

#include <algorithm>

namespace game {

void DragDetector::AddListener(IDragListener* listener) {
    // Null and duplicates are dropped, so a listener is told once per event.
    if (listener != nullptr && !IsListening(listener))
        listeners_.push_back(listener);
}

void DragDetector::RemoveListener(IDragListener* listener) {
    std::erase(listeners_, listener);
}

bool DragDetector::IsListening(IDragListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

const std::vector<IDragListener*>& DragDetector::Snapshot() {
    // Listeners may add or remove listeners while being told, which would upset a loop over
    // listeners_ itself. The loops walk this copy and ask IsListening before each call, so one
    // removed meanwhile is skipped.
    notifying_.assign(listeners_.begin(), listeners_.end());
    return notifying_;
}

void DragDetector::OnUpdate() {
    const float now = engine::Time::time();
    if (InteractionsUtils::IsTouchDown()) {
        enabledWhenTouchedDown_ = true;
        touchStartTime_ = now;
        startTouchPosition_ = TouchScreen::PointerPosition();
    } else if (InteractionsUtils::IsPressedDown() && enabledWhenTouchedDown_) {
        // Pressed at 2.0 s, a frame at 2.05 s sends nothing and one at 2.2 s sends the first drag.
        if (now - touchStartTime_ <= DRAG_MIN_DURATION)
            return;
        const engine::Vec3 current = TouchScreen::PointerPosition();
        for (IDragListener* listener : Snapshot())
            if (IsListening(listener))
                listener->OnDragging(startTouchPosition_, current);
    } else if (InteractionsUtils::IsTouchUp()) {
        // The duration is not checked here: a short tap also sends OnStoppedDragging, with no
        // OnDragging before it.
        if (enabledWhenTouchedDown_) {
            for (IDragListener* listener : Snapshot())
                if (IsListening(listener))
                    listener->OnStoppedDragging();
        }
        enabledWhenTouchedDown_ = false;
    }
}

} // namespace game
