/*
 * Passes each contact on to the owner, and drops it when the owner is gone.
 */
#include "enemies/horlobomb/HorlobombExplosionTrigger.h"

#include "enemies/horlobomb/Horlobomb.h"

namespace game {

void HorlobombExplosionTrigger::OnTriggerEnter(engine::Collider2D& collision) {
    if (Horlobomb* owner = Owner.Get())
        owner->OnExplosionTriggerEnter(collision);
}

} // namespace game
