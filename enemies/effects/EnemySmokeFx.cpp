/*
 * Shows and hides a looping smoke whose alpha and size have separate drivers. FadeIn tweens the
 * sprite's alpha while the animator state moves only the scale, so neither overwrites the other.
 * HideClear stops the tween before it hides the smoke.
 */
#include "enemies/effects/EnemySmokeFx.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace game {

void EnemySmokeFx::FadeIn() {
    if (engine::SpriteRenderer* s = spriteComponent())
        engine::Tweens::Fade(*s, 1.0f, FADE_IN_DURATION)->SetEase(engine::Ease::Linear);
    Show();
}

void EnemySmokeFx::HideClear() {
    if (engine::SpriteRenderer* s = spriteComponent()) {
        // A fade-in cut short would otherwise go on raising the alpha after it is cleared.
        engine::Tweens::Kill(s);
        s->SetColor(s->color().WithAlpha(0.0f));
    }
    Hide();
}

void EnemySmokeFx::OnHitFxEnded() {
    Kill();
}

std::shared_ptr<const engine::AnimatorDefinition> EnemySmokeFx::Animations() {
    // Built on the first call and shared afterwards; the drive captures nothing and works on the
    // animator passed in.
    static const std::shared_ptr<const engine::AnimatorDefinition> definition = [] {
        auto d = std::make_shared<engine::AnimatorDefinition>();
        // Swells and rises a little, then starts again; the alpha is left to the fade-in.
        engine::AnimatorStateDefinition smoke{.name = FX_STATE,
                                              .duration = BILLOW_DURATION,
                                              .loop = true,
                                              .drive = [](engine::Animator& animator, float seconds) {
                                                  const float t = seconds / BILLOW_DURATION;
                                                  // The scale is 0.9 at the start, 1.1 at 0.4 seconds
                                                  // and 0.9 again at 0.8, so the loop restarts without
                                                  // a jump.
                                                  const float s = 0.9f + 0.2f * std::sin(t * 3.14159265f);
                                                  animator.transform().SetLocalScale({s, s, 1.0f});
                                              }};
        d->states = {{.name = IDLE}, std::move(smoke)};
        return d;
    }();
    return definition;
}

} // namespace game
