/*
 * Resolves the other object by way of `collider`, which must therefore be set before either call.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

Transform& Collision2D::transform() const {
    return collider->transform();
}

} // namespace engine
