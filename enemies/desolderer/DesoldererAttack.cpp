/*
 * Detects the scaffolding for the body and also shows the strike, which is detached while visible
 * and reattached when its effect ends. The flag set in Show and cleared in ReturnToBody keeps the
 * detector silent in between.
 */
#include "enemies/desolderer/DesoldererAttack.h"

#include "enemies/desolderer/IDesoldererAttackListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace game {

void DesoldererAttack::OnCreate() {
    AbstractFx::OnCreate();
    if (engine::Transform* parent = transform().parent())
        initialParent = &parent->gameObject();
    initialPosition = transform().localPosition();
}

void DesoldererAttack::OnTriggerEnter(engine::Collider2D& other) {
    if (isShownAway || AttackDetectorListener == nullptr || !other.enabled() ||
        !other.gameObject().activeInHierarchy() || !other.gameObject().CompareTag(SCAFFOLDING_TAG))
        return;
    AttackDetectorListener->OnAttackTargetTouched();
}

void DesoldererAttack::Show() {
    // The strike moves up to the body's own parent with its world position kept, so the body's
    // movement no longer carries it.
    if (engine::GameObject* parent = initialParent.Get())
        transform().SetParent(parent->transform().parent(), true);
    isShownAway = true;
    AbstractFx::Show();
}

void DesoldererAttack::OnHitFxEnded() {
    ReturnToBody();
}

void DesoldererAttack::ReturnToBody() {
    Hide();
    if (engine::GameObject* parent = initialParent.Get())
        transform().SetParent(&parent->transform(), false);
    transform().SetLocalPosition(initialPosition);
    // This sets the world rotation, so the strike is unturned whatever the body's angle. The flag
    // is cleared last, keeping touches ignored until the strike is fully back in place.
    transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    isShownAway = false;
}

} // namespace game
