/*
 * Animates a flash drawn by either a sprite renderer or a UI image. GetFx picks the state by
 * whether a sprite is present, and both states share one drive, which sets scale and alpha from
 * the elapsed time. The end event then destroys or hides the flash, according to KillWhenFinished.
 */
#include "enemies/effects/FlashFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

namespace {

// Swells from 0.4 to 1.6 times its size; bright at the trigger, gone at the end.
void DriveFlash(engine::Animator& animator, float seconds) {
    const float t = std::clamp(seconds / FlashFx::DURATION, 0.0f, 1.0f);
    // The ease-out puts most of the growth early: halfway through, the eased value is 0.75 and the
    // scale already 1.3.
    const float scale = 0.4f + 1.2f * engine::EaseValue(engine::Ease::OutQuad, t);
    float alpha = 1.0f;
    // The alpha climbs from 0 to 1 until the trigger, then falls back to 0 over the remaining
    // time, so the two ramps meet without a step.
    if (seconds < FlashFx::FIRST_TRIGGER_TIME)
        alpha = seconds / FlashFx::FIRST_TRIGGER_TIME;
    else
        alpha = 1.0f -
                (seconds - FlashFx::FIRST_TRIGGER_TIME) / (FlashFx::DURATION - FlashFx::FIRST_TRIGGER_TIME);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    animator.transform().SetLocalScale({scale, scale, 1.0f});
    if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>())
        sprite->SetColor(sprite->color().WithAlpha(alpha));
    else if (auto* image = animator.GetComponent<engine::Image>())
        image->SetColor(image->color().WithAlpha(alpha));
}

engine::AnimatorStateDefinition FlashState(const char* name) {
    return {.name = name,
            .duration = FlashFx::DURATION,
            .drive = DriveFlash,
            .events = {{FlashFx::FIRST_TRIGGER_TIME, AbstractFx::FIRST_TRIGGER_EVENT},
                       {FlashFx::DURATION, AbstractFx::HIT_FX_ENDED_EVENT}}};
}

} // namespace

void FlashFx::OnHitFxEnded() {
    // An owner that shows the same flash again, as the shield does at each regeneration, needs the
    // hiding branch.
    if (KillWhenFinished)
        Kill();
    else
        Hide();
}

std::string FlashFx::GetFx() const {
    return spriteComponent() != nullptr ? FX : FX_UI;
}

std::shared_ptr<const engine::AnimatorDefinition> FlashFx::Animations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // One definition carries both names, so it serves sprite and UI flashes alike.
        d->states = {{.name = IDLE}, FlashState(FX), FlashState(FX_UI)};
        return d;
    }();
    return definition;
}

} // namespace game
