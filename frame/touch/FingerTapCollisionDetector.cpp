/*
 * Turns a tap into a brief physics overlap: TapAt places and enables the trigger, OnTriggerEnter
 * hears of the colliders it enters, and a routine switches it off again. The object needs a 2D
 * collider, or TapAt only activates and moves it.
 */
#include "frame/touch/FingerTapCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "frame/touch/AbstractFingerTapTarget.h"
#include "frame/touch/IDamageableTapTarget.h"
#include "frame/touch/TouchScreen.h"

namespace game {

void FingerTapCollisionDetector::OnTriggerEnter(engine::Collider2D& other) {
    auto* target = other.gameObject().GetComponent<AbstractFingerTapTarget>();
    if (target == nullptr)
        return;
    // Being damageable is a second interface beside the target's base, so it takes a dynamic cast;
    // a target without it just gets the tap.
    if (auto* damageable = dynamic_cast<IDamageableTapTarget*>(target);
        damageable != nullptr && damageable->IsDamagedByTap()) {
        // The mark goes to the position of the collider's object, not to that of the finger.
        const engine::Vec2 position = other.transform().position().xy();
        if (damageable->GetDamageVisualType() != DamageVisualType::Hit)
            damageable->ShowDamagingSwipe(position, TAP_SWIPE_DIRECTION);
        else
            damageable->ShowDamagingHit(position);
    }
    target->OnFingerTap();
}

void FingerTapCollisionDetector::TapAt(engine::Vec2 screenPosition) {
    engine::GameObject& object = gameObject();
    object.SetActive(true);
    object.transform().SetPosition(TouchScreen::ToWorldPoint(screenPosition));
    auto* trigger = GetComponent<engine::Collider2D>();
    if (trigger == nullptr)
        return;
    trigger->SetEnabled(true);
    // A newer tap keeps the trigger on for its own step.
    StopRoutine(pulse_);
    pulse_ = StartRoutine(DisableAfterPhysicsStep());
}

engine::Routine FingerTapCollisionDetector::DisableAfterPhysicsStep() {
    co_await engine::NextPhysicsStep{};
    // Looked up again, since the collider may have gone during the wait.
    if (auto* trigger = GetComponent<engine::Collider2D>())
        trigger->SetEnabled(false);
}

} // namespace game
