/*
 * Counts finished pulses: a stop goes through the same end path as the animation, and only while
 * the animator is enabled, so no pulse counts twice.
 */
#include "level/workers/EmpFx.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

void EmpFx::OnCreate() {
    AbstractFx::OnCreate();
    if (engine::Animator* a = animatorComponent())
        a->SetEnabled(false);
}

void EmpFx::Stop() {
    engine::Animator* a = animatorComponent();
    if (a != nullptr && a->enabled())
        OnHitFxEnded();
}

void EmpFx::OnHitFxEnded() {
    ++empNumber;
    Hide();
}

} // namespace game
