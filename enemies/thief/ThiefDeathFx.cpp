/*
 * Plays the burst of the thief's version through an animator flag, such as isKilledMk2 for version
 * 2, and clears the flag at the end so the next life starts without it.
 */
#include "enemies/thief/ThiefDeathFx.h"

namespace game {

void ThiefDeathFx::Show() {
    if (engine::Animator* a = animatorComponent())
        a->SetBool(ANIM_PARAM_IS_KILLED + std::to_string(mkVersion), true);
    EnemyDeathFx::Show();
}

void ThiefDeathFx::OnHitFxEnded() {
    if (engine::Animator* a = animatorComponent())
        a->SetBool(ANIM_PARAM_IS_KILLED + std::to_string(mkVersion), false);
    HideUnlessHidden();
}

} // namespace game
