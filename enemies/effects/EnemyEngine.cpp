/*
 * Runs a thruster between enabling and disabling. Enabling records the rest angle, shows the
 * effect and starts the puffs; direction changes and stops then tween around that angle. HasPuff
 * must be set before creation, when the puff template is looked up.
 */
#include "enemies/effects/EnemyEngine.h"

#include "enemies/effects/Puff.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace game {

void EnemyEngine::OnCreate() {
    AbstractFx::OnCreate();
    if (HasPuff)
        puffResource = engine::Templates::Instance().Find(PUFF_RESOURCE);
}

void EnemyEngine::OnEnable() {
    initialAngle = transform().localEulerAngles().z;
    Show();
    if (HasPuff && puffResource != nullptr)
        StartRoutine(PuffLoop());
}

void EnemyEngine::OnDisable() {
    AbstractFx::OnDisable();
    // The puff loop never ends by itself and would be doubled at the next enabling.
    StopAllRoutines();
}

engine::Routine EnemyEngine::PuffLoop() {
    while (true) {
        engine::GameObject* puff = engine::Instantiate(*puffResource, transform().position(), nullptr);
        if (puff != nullptr)
            if (auto* component = puff->GetComponent<Puff>())
                component->Init(MoveDirection, 1.0f);
        // With the default 0.4, each wait lasts 0.3 to 0.4 seconds.
        co_await engine::WaitForSeconds{
            engine::Random::Instance().Range(DelayBetweenTwoPuffs - 0.1f, DelayBetweenTwoPuffs)};
    }
}

void EnemyEngine::OnHorizontalDirectionChanged(HorizontalDirection newDirection) {
    direction = newDirection;
    AdjustToMovingDirection();
}

void EnemyEngine::AdjustToMovingDirection() {
    if (!AdjustToDirection)
        return;
    // Leans count from the rest angle, so turns do not add up: from 5 degrees, LEFT goes to 15 and
    // any other direction to -5.
    const float lean = direction == HorizontalDirection::LEFT ? LEAN_DEGREES : -LEAN_DEGREES;
    engine::Tweens::LocalRotateZ(transform(), initialAngle + lean, LEAN_DURATION);
}

void EnemyEngine::OnStoppedMoving() {
    if (AdjustToDirection)
        engine::Tweens::LocalRotateZ(transform(), initialAngle, LEAN_DURATION);
}

} // namespace game
