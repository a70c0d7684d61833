/*
 * Fades a streak in on a push and out once the object slows down. SetDirection starts it,
 * OnFixedUpdate measures the distance covered per physics step, and both share one fade tween,
 * which is killed before the next fade starts.
 */
#include "enemies/horlobomb/HorlobombTrail.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/fx/TweenHelper.h"

namespace game {

void HorlobombTrail::OnCreate() {
    ShowOnEnabled = false;
    RendererLifecycleHandler::OnCreate();
}

// Drops the fade and the measured speed, so the next use does not start from old values.
void HorlobombTrail::OnDisable() {
    TweenHelper::KillTweenIfPlaying(fadeTween);
    fadeTween.reset();
    isVisible = false;
    previousSpeed = 0.0f;
    RendererLifecycleHandler::OnDisable();
}

void HorlobombTrail::SetDirection(engine::Vec2 direction) {
    engine::SpriteRenderer* sprite = itemRenderer();
    if (sprite == nullptr)
        return;
    isVisible = true;
    // Without this the first step would measure the way from where the last push ended.
    previousPosition = transform().position().xy();
    // Signed angle from straight down to the push.
    transform().SetEulerAngles({0.0f, 0.0f, engine::Vec2::SignedAngle({0.0f, -1.0f}, direction)});
    // A finished fade-out scales Y to 0, so the next streak needs its height back.
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    TweenHelper::KillTweenIfPlaying(fadeTween);
    sprite->SetColor(sprite->color().WithAlpha(0.0f));
    sprite->SetEnabled(true);
    fadeTween = engine::Tweens::Fade(*sprite, 1.0f, FADE_DURATION);
}

void HorlobombTrail::OnFixedUpdate() {
    if (!isVisible)
        return;
    const engine::Vec2 position = transform().position().xy();
    const float v = (position - previousPosition).Magnitude();
    previousPosition = position;
    // The speed must be falling, so a push that is just starting does not count as its end: 0.02
    // after 0.05 stops the trail, 0.02 after 0 does not.
    if (v > 0.0f && v < STOPPING_DISTANCE && v < previousSpeed) {
        isVisible = false;
        engine::SpriteRenderer* sprite = itemRenderer();
        TweenHelper::KillTweenIfPlaying(fadeTween);
        if (sprite != nullptr) {
            // The trail may be destroyed before the fade ends, so the callback asks the handle.
            engine::Handle<HorlobombTrail> self(this);
            fadeTween = engine::Tweens::Fade(*sprite, 0.0f, FADE_DURATION);
            fadeTween->OnComplete([self] {
                if (HorlobombTrail* trail = self.Get()) {
                    if (engine::SpriteRenderer* s = trail->itemRenderer())
                        s->SetEnabled(false);
                    engine::Tweens::ScaleY(trail->transform(), 0.0f, FADE_DURATION);
                    trail->previousSpeed = 0.0f;
                }
            });
        }
        return;
    }
    previousSpeed = v;
}

} // namespace game
