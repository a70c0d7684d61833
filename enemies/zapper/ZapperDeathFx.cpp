/*
 * Ends the burst through HideUnlessHidden, leaving an already hidden one alone.
 */
#include "enemies/zapper/ZapperDeathFx.h"

namespace game {

void ZapperDeathFx::OnHitFxEnded() {
    HideUnlessHidden();
}

} // namespace game
