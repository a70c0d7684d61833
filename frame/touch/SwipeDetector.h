#pragma once
// Turns the single touch (or the mouse's primary button) into slicing swipes: a start, moves once
// the finger is more than 25 pixels from the start point, and an end only when the gesture took
// less than 0.2 s of game time. Nothing is reported while an interface element is selected.

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "frame/touch/ISwipeDetectorListener.h"

#include <vector>

namespace game {

class SwipeDetector : public engine::Component {
public:
    /// Pixels the finger must leave the start point by (strictly) before moves are reported.
    static constexpr float SWIPE_MIN_DISTANCE = 25.0f;
    /// Seconds of game time within which (strictly) a released swipe reports its end.
    static constexpr float SWIPE_MAX_DURATION = 0.2f;

    /// Listeners must be removed before they are destroyed.
    void AddListener(ISwipeDetectorListener* listener);
    void RemoveListener(ISwipeDetectorListener* listener);

    void OnUpdate() override;

    engine::Vec2 startPosition() const { return startPosition_; }
    float startTime() const { return startTime_; }

private:
    /// A touch counts only while the interface has no element selected.
    static bool IsTouchEligible();
    void OnTouchStart(engine::Vec2 position);
    void OnTouchMove(engine::Vec2 position);
    void OnTouchEnd(engine::Vec2 position);
    engine::Vec2 OrientedVector(engine::Vec2 position) const;
    /// The listeners as they are now, so that one may remove itself (or another) while being told.
    const std::vector<ISwipeDetectorListener*>& Snapshot();
    bool IsListening(ISwipeDetectorListener* listener) const;

    std::vector<ISwipeDetectorListener*> listeners_;
    std::vector<ISwipeDetectorListener*> notifying_;
    engine::Vec2 startPosition_;
    float startTime_ = 0.0f;
    /// Moves and ends belong to a start this detector reported; without one they would measure from
    /// a stale start point.
    bool touchStarted_ = false;
};

} // namespace game
