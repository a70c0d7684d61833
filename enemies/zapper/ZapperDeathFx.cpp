#include "enemies/zapper/ZapperDeathFx.h"

namespace game {

void ZapperDeathFx::OnHitFxEnded() {
    engine::Animator* a = animatorComponent();
    // Hidden already by the explosion frame: nothing more to do.
    if (a == nullptr || !a->enabled())
        return;
    Hide();
}

} // namespace game
