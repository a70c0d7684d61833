#include "enemies/thief/ThiefDeathFx.h"

namespace game {

void ThiefDeathFx::Show() {
    if (engine::Animator* a = animatorComponent())
        a->SetBool(ANIM_PARAM_IS_KILLED + std::to_string(mkVersion), true);
    EnemyDeathFx::Show();
}

void ThiefDeathFx::OnHitFxEnded() {
    engine::Animator* a = animatorComponent();
    // Hidden already by the explosion frame: nothing more to do.
    if (a == nullptr || !a->enabled())
        return;
    a->SetBool(ANIM_PARAM_IS_KILLED + std::to_string(mkVersion), false);
    Hide();
}

} // namespace game
