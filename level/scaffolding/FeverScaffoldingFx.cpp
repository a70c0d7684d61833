/*
 * Ties the start of the effect to the activation of its object.
 */
#include "level/scaffolding/FeverScaffoldingFx.h"

namespace game {

void FeverScaffoldingFx::OnEnable() {
    Show();
}

} // namespace game
