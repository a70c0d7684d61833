/*
 * Builds a one-shot blast animation, shared by its callers, whose scale and alpha are computed
 * afresh from the elapsed time, so a replay starts small and opaque again.
 */
#include "enemies/effects/ExplosionDeathFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace game {

std::shared_ptr<const engine::AnimatorDefinition> ExplosionDeathFx::Animations() {
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // Swells fast to its widest at the trigger, then fades out while it keeps growing a little.
        engine::AnimatorStateDefinition blast{
            .name = FX_STATE,
            .duration = DURATION,
            .drive =
                [](engine::Animator& animator, float seconds) {
                    const float grow = std::clamp(seconds / FIRST_TRIGGER_TIME, 0.0f, 1.0f);
                    // Negative before the trigger, so the clamp holds it at 0 and the blast stays
                    // opaque while it swells.
                    const float fade = std::clamp(
                        (seconds - FIRST_TRIGGER_TIME) / (DURATION - FIRST_TRIGGER_TIME), 0.0f, 1.0f);
                    // The scale goes from 0.3 to 1.5 at 0.25 seconds and 1.7 at 0.6; at 0.425
                    // seconds fade is 0.5, giving scale 1.6 and alpha 0.5.
                    const float s =
                        0.3f + 1.2f * engine::EaseValue(engine::Ease::OutQuad, grow) + 0.2f * fade;
                    animator.transform().SetLocalScale({s, s, 1.0f});
                    // Only the alpha is replaced, so the sprite keeps its tint.
                    if (auto* sprite = animator.GetComponent<engine::SpriteRenderer>())
                        sprite->SetColor(sprite->color().WithAlpha(1.0f - fade));
                },
            .events = {{FIRST_TRIGGER_TIME, FIRST_TRIGGER_EVENT}, {DURATION, HIT_FX_ENDED_EVENT}}};
        d->states = {{.name = IDLE}, std::move(blast)};
        return d;
    }();
    return definition;
}

} // namespace game
