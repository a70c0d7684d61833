/*
 * Tells a pulse from other colliders by the tag of the collider's object alone.
 */
#include "enemies/targets/IEmpTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

bool IEmpTarget::IsInEmp(const engine::Collider2D& collision) {
    return collision.gameObject().CompareTag(EMP_TAG);
}

} // namespace game
