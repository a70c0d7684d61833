#pragma once
// One point where two colliders touch, as seen by the object that receives the event.

#include "engine/core/Vec2.h"

namespace engine {

struct ContactPoint2D {
    /// World point of the contact.
    Vec2 point;
    /// Unit normal pointing from the other collider towards the receiving one.
    Vec2 normal;
    /// Distance between the surfaces along the normal; negative while they overlap.
    float separation = 0.0f;
};

} // namespace engine
