#pragma once
// Told of the swipes a SwipeDetector sees. Positions are screen pixels; an oriented vector is the
// movement from the start point in world units.

#include "engine/core/Vec2.h"

namespace game {

class ISwipeDetectorListener {
public:
    virtual ~ISwipeDetectorListener() = default;
    virtual void OnSwipeStartDetected(engine::Vec2 startPosition) = 0;
    virtual void OnSwipeMoveDetected(engine::Vec2 currentPosition, engine::Vec2 orientedVector) = 0;
    virtual void OnSwipeEndDetected(engine::Vec2 orientedVector) = 0;
};

} // namespace game
