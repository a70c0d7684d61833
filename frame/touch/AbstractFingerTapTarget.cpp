/*
 * Looks for the tap collider on the target's own object, giving null without one.
 */
#include "frame/touch/AbstractFingerTapTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

engine::Collider2D* AbstractFingerTapTarget::GetFingerTapTargetCollider() {
    return GetComponent<engine::Collider2D>();
}

} // namespace game
