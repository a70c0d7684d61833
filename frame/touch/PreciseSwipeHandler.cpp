/*
 * Keeps the positions of the current swipe and turns each new one into a batch of points for the
 * listener. The start handler empties that history, so the first move has no gap to fill.
 */
#include "frame/touch/PreciseSwipeHandler.h"

#include "frame/touch/IPreciseSwipeHandlerListener.h"

namespace game {

void PreciseSwipeHandler::HandleDetectedSwipeStart() {
    swipePositions_.clear();
}

void PreciseSwipeHandler::HandleDetectedSwipeMove(engine::Vec2 position, engine::Vec2 orientedVector) {
    const engine::Vec2 n = orientedVector.Normalized();
    const engine::Vec2 p = position;
    const engine::Vec2 left{-n.y, n.x};
    const engine::Vec2 right{n.y, -n.x};
    const bool hasPrevious = !swipePositions_.empty();
    const engine::Vec2 q = hasPrevious ? swipePositions_.back() : engine::Vec2{};
    swipePositions_.push_back(p);

    points_.clear();
    points_.push_back(p);
    points_.push_back(p + left);
    points_.push_back(p + right);
    if (hasPrevious) {
        // Twice the distance gives one step per half pixel: for 3 pixels d is 6, and g runs 1 to
        // 6, the last step landing on p again. Below half a pixel nothing is filled, which also
        // rules out dividing by zero.
        const float d = 2.0f * engine::Vec2::Distance(p, q);
        if (d >= 1.0f) {
            for (int g = 1; static_cast<float>(g) <= d; ++g) {
                const engine::Vec2 r = q + (p - q) * static_cast<float>(g) / d;
                points_.push_back(r);
                points_.push_back(r + left);
                points_.push_back(r + right);
            }
        }
    }
    if (listener_ != nullptr)
        listener_->OnPreciseSwipeInProgress(points_, n);
}

} // namespace game
