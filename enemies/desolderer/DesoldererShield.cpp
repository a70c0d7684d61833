/*
 * Adds a flash to the base layer break, activating the flash's object before showing it.
 */
#include "enemies/desolderer/DesoldererShield.h"

#include "enemies/effects/FlashFx.h"

namespace game {

void DesoldererShield::BreakShield() {
    EnemyShield::BreakShield();
    if (game::FlashFx* flash = DestructionFlashFx.Get()) {
        flash->gameObject().SetActive(true);
        flash->Show();
    }
}

} // namespace game
