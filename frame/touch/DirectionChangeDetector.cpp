/*
 * Compares the object's position with a reference point, each axis on its own, and reports an axis
 * when its direction flips. The reference follows every step that passes the threshold, so smaller
 * jitter never counts as a turn.
 */
#include "frame/touch/DirectionChangeDetector.h"

#include "engine/core/Transform.h"

namespace game {

void DirectionChangeDetector::OnUpdate() {
    const engine::Vec2 position = transform().position().xy();
    // Before any horizontal direction is taken, a reference within 0.00001 units of the origin
    // counts as unset and jumps to the object, so its starting place is not seen as movement.
    if (horizontalDirection_ == HorizontalDirection::NONE && previousPosition_.SqrMagnitude() < 1e-10f)
        previousPosition_ = position;

    // From a reference of 1.00, x = 1.04 changes nothing; 1.06 gives RIGHT and becomes the
    // reference, so LEFT then needs x below 1.01.
    if (position.x >= previousPosition_.x + DIRECTION_THRESHOLD) {
        horizontalDirection_ = HorizontalDirection::RIGHT;
        previousPosition_.x = position.x;
    } else if (position.x < previousPosition_.x - DIRECTION_THRESHOLD) {
        horizontalDirection_ = HorizontalDirection::LEFT;
        previousPosition_.x = position.x;
    }

    if (position.y >= previousPosition_.y + DIRECTION_THRESHOLD) {
        verticalDirection_ = VerticalDirection::UP;
        previousPosition_.y = position.y;
    } else if (position.y < previousPosition_.y - DIRECTION_THRESHOLD) {
        verticalDirection_ = VerticalDirection::DOWN;
        previousPosition_.y = position.y;
    }

    // The change is recorded even without a listener, so one set later hears only of later
    // changes.
    if (horizontalDirection_ != previousHorizontalDirection_) {
        previousHorizontalDirection_ = horizontalDirection_;
        if (Listener != nullptr)
            Listener->OnHorizontalDirectionChanged(horizontalDirection_);
    }
    if (verticalDirection_ != previousVerticalDirection_) {
        previousVerticalDirection_ = verticalDirection_;
        if (Listener != nullptr)
            Listener->OnVerticalDirectionChanged(verticalDirection_);
    }
}

} // namespace game
