#pragma once
// The result of a raycast: the collider hit (null when nothing was hit) and where.

#include "engine/core/Vec2.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// World point of the hit; the origin itself when the ray starts inside the collider.
    Vec2 point;
    /// Surface normal at the hit; the reverse of the ray's direction when it starts inside.
    Vec2 normal;
    /// Distance from the origin, and that distance as a fraction of the ray's length.
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
