/*
 * Runs the alert's pulse as one endless routine started on enabling. With the default times a
 * cycle lasts 0.5 + 1 + 0.5 + 1 = 3 seconds.
 */
#include "level/controls/AlertBackgroundView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

constexpr float COLORED_ALPHA = 0.5f;

} // namespace

void AlertBackgroundView::OnCreate() {
    alertBackgroundSprite = GetComponent<engine::SpriteRenderer>();
}

void AlertBackgroundView::OnEnable() {
    StartRoutine(Pulse());
}

engine::Routine AlertBackgroundView::Pulse() {
    for (;;) {
        co_await engine::WaitForSeconds(WaitTimeInSeconds);
        // The flag is read only here, so a stop asked during a fade lets that pulse finish and the
        // next wait pass first.
        if (stopAlert) {
            engine::Destroy(&gameObject());
            co_return;
        }
        engine::SpriteRenderer* sprite = alertBackgroundSprite.Get();
        if (sprite != nullptr) {
            sprite->SetColor(AlertColor);
            engine::Tweens::Fade(*sprite, COLORED_ALPHA, FadeInDuration)->SetEase(engine::Ease::OutCubic);
        }
        co_await engine::WaitForSeconds(FadeInDuration + ColoredDuration);
        // Looked up again because the sprite may have been destroyed during the wait.
        if ((sprite = alertBackgroundSprite.Get()) != nullptr)
            engine::Tweens::Fade(*sprite, 0.0f, FadeOutDuration)->SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds(FadeOutDuration);
    }
}

} // namespace game
