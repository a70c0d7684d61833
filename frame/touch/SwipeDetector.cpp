/*
 * Polls the input once per update and routes it by phase to the start, move and end handlers,
 * which filter it and notify the listeners. A single touch takes precedence; with no touch, or
 * with several, the mouse button is read instead. The start handler records the position and time
 * against which later moves and the end are measured.
 */
#include "frame/touch/SwipeDetector.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "frame/touch/TouchScreen.h"

#include <algorithm>

namespace game {

void SwipeDetector::AddListener(ISwipeDetectorListener* listener) {
    if (listener != nullptr && !IsListening(listener))
        listeners_.push_back(listener);
}

void SwipeDetector::RemoveListener(ISwipeDetectorListener* listener) {
    std::erase(listeners_, listener);
}

bool SwipeDetector::IsListening(ISwipeDetectorListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

// Refills one shared buffer from the current list. The notifying loops walk this copy but ask
// IsListening before each call, so a listener removed midway is skipped and one added midway waits
// for the next event.
const std::vector<ISwipeDetectorListener*>& SwipeDetector::Snapshot() {
    notifying_.assign(listeners_.begin(), listeners_.end());
    return notifying_;
}

bool SwipeDetector::IsTouchEligible() {
    // A touch that selected an interface element (a button, a slider) is not a swipe.
    engine::EventSystem* events = engine::EventSystem::Instance();
    return events == nullptr || events->currentSelectedGameObject() == nullptr;
}

void SwipeDetector::OnUpdate() {
    if (engine::Input::touchCount() == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            OnTouchStart(touch.position);
            break;
        case engine::TouchPhase::Moved:
            OnTouchMove(touch.position);
            break;
        case engine::TouchPhase::Ended:
            OnTouchEnd(touch.position);
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
        }
        // Leaving here keeps the mouse branch from handling the same frame a second time.
        return;
    }
    // The press is tested before the hold, so a frame in which both are true starts a gesture
    // rather than moving one.
    if (engine::Input::GetMouseButtonDown(0))
        OnTouchStart(engine::Input::mousePosition());
    else if (engine::Input::GetMouseButton(0))
        OnTouchMove(engine::Input::mousePosition());
    else if (engine::Input::GetMouseButtonUp(0))
        OnTouchEnd(engine::Input::mousePosition());
}

void SwipeDetector::OnTouchStart(engine::Vec2 position) {
    if (!IsTouchEligible())
        return;
    startPosition_ = position;
    startTime_ = engine::Time::time();
    touchStarted_ = true;
    for (ISwipeDetectorListener* listener : Snapshot())
        if (IsListening(listener))
            listener->OnSwipeStartDetected(startPosition_);
}

void SwipeDetector::OnTouchMove(engine::Vec2 position) {
    if (!IsTouchEligible() || !touchStarted_)
        return;
    // Measured from the start point, not from the last move: 25 pixels away is still silent, 26
    // reports, and a finger coming back within 25 falls silent again.
    if (engine::Vec2::Distance(position, startPosition_) <= SWIPE_MIN_DISTANCE)
        return;
    const engine::Vec2 oriented = OrientedVector(position);
    for (ISwipeDetectorListener* listener : Snapshot())
        if (IsListening(listener))
            listener->OnSwipeMoveDetected(position, oriented);
}

void SwipeDetector::OnTouchEnd(engine::Vec2 position) {
    if (!IsTouchEligible() || !touchStarted_)
        return;
    touchStarted_ = false;
    // A gesture of 0.2 s or more finishes without a report, so listeners may get a start and moves
    // but no end.
    if (engine::Time::time() - startTime_ >= SWIPE_MAX_DURATION)
        return;
    const engine::Vec2 oriented = OrientedVector(position);
    for (ISwipeDetectorListener* listener : Snapshot())
        if (IsListening(listener))
            listener->OnSwipeEndDetected(oriented);
}

// Both points are converted with the camera as it is now, so the vector is in world units, while
// the position sent with a move stays in screen pixels.
engine::Vec2 SwipeDetector::OrientedVector(engine::Vec2 position) const {
    return TouchScreen::ToWorldPoint(position).xy() - TouchScreen::ToWorldPoint(startPosition_).xy();
}

} // namespace game
