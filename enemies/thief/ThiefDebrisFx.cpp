/*
 * Runs the debris animation and remembers in IsShown that it was started; enabling the object
 * clears that mark, so each life can show the debris anew.
 */
#include "enemies/thief/ThiefDebrisFx.h"

namespace game {

void ThiefDebrisFx::OnEnable() {
    IsShown = false;
}

void ThiefDebrisFx::Show() {
    IsShown = true;
    if (engine::Animator* a = animatorComponent())
        a->SetBool(ANIM_PARAM_IS_STOPPED, false);
    AbstractFx::Show();
}

void ThiefDebrisFx::Stop() {
    if (engine::Animator* a = animatorComponent()) {
        a->SetBool(ANIM_PARAM_IS_STOPPED, true);
        a->SetEnabled(false);
    }
    if (engine::SpriteRenderer* s = spriteComponent())
        s->SetEnabled(false);
}

} // namespace game
