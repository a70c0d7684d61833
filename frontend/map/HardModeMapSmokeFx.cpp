/*
 * Draws the variant before playing, because GetFx builds the state's name from randomIndex: a 2
 * plays "Map_hard_smoke_fx_2".
 */
#include "frontend/map/HardModeMapSmokeFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

namespace game {

void HardModeMapSmokeFx::Show() {
    AbstractFx::Show();
    randomIndex = engine::Random::Instance().Range(1, 3);
    if (engine::Animator* a = animatorComponent()) {
        a->SetInteger(RANDOM_INDEX, randomIndex);
        a->Play(GetFx());
    }
}

} // namespace game
