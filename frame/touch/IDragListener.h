#pragma once
// Told of drags a DragDetector sees; positions are screen pixels (z 0).

#include "engine/core/Vec3.h"

namespace game {

class IDragListener {
public:
    virtual ~IDragListener() = default;
    virtual void OnDragging(engine::Vec3 startPosition, engine::Vec3 currentPosition) = 0;
    virtual void OnStoppedDragging() = 0;
};

} // namespace game
