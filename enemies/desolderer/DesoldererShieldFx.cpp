/*
 * Copies the body's position each frame and zeroes the rotation before the base update, or
 * destroys its own object without a body.
 */
#include "enemies/desolderer/DesoldererShieldFx.h"

#include "engine/core/Transform.h"

namespace game {

void DesoldererShieldFx::OnUpdate() {
    engine::GameObject* centre = DesoldererCenterGameObject.Get();
    if (centre == nullptr) {
        engine::Destroy(&gameObject());
        return;
    }
    transform().SetPosition(centre->transform().position());
    transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    EnemyShieldFx::OnUpdate();
}

} // namespace game
