/*
 * Drives blinking by fading a closed-eyes sprite with tweens. Enabling clears the sprite and
 * starts the waiting loop; Close, KeepClosed and Open interrupt it, and all but KeepClosed lead
 * back to it. One handle holds the current tween, which is killed before another starts, so two
 * fades do not fight over the alpha.
 */
#include "enemies/effects/EnemyEyes.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

void EnemyEyes::OnEnable() {
    RendererLifecycleHandler::OnEnable();
    // A blink cut off by disabling can leave the sprite partly opaque, so each life starts from
    // open eyes.
    SetClosedAlpha(0.0f);
    StartBlinkLoop(true);
}

void EnemyEyes::OnDisable() {
    RendererLifecycleHandler::OnDisable();
    StopAllRoutines();
    KillBlink();
}

void EnemyEyes::SetClosedAlpha(float alpha) {
    if (engine::SpriteRenderer* renderer = itemRenderer())
        renderer->SetColor(renderer->color().WithAlpha(alpha));
}

void EnemyEyes::KillBlink() {
    if (blinkSequence)
        blinkSequence->Kill();
    blinkSequence.reset();
}

void EnemyEyes::StartBlinkLoop(bool withDelay) {
    KillBlink();
    engine::SpriteRenderer* renderer = itemRenderer();
    if (renderer == nullptr)
        return;
    auto sequence = engine::Tweens::NewSequence();
    if (withDelay)
        sequence->AppendInterval(CLOSE_DELAY);
    sequence->Append(GetCloseFadeInTween());
    sequence->AppendInterval(CLOSE_TIME);
    sequence->Append(GetOpenFadeOutTween());
    sequence->SetTarget(this);
    if (withDelay) {
        // One round lasts 4 + 0.1 + 0.15 + 0.2 = 4.45 seconds.
        sequence->SetLoops(-1);
    } else {
        // One blink without the leading wait, then the usual loop.
        sequence->OnComplete([this] { StartBlinkLoop(true); });
    }
    blinkSequence = sequence;
}

void EnemyEyes::Close() {
    StartBlinkLoop(false);
}

void EnemyEyes::KeepClosed() {
    KillBlink();
    // No callback follows this fade, so the eyes stay shut until Open, Close or a new enabling.
    blinkSequence = GetCloseFadeInTween();
}

void EnemyEyes::Open() {
    KillBlink();
    // The loop starts after the fade, so its 4 second wait counts from fully open eyes.
    if (std::shared_ptr<engine::Tween> fade = GetOpenFadeOutTween())
        blinkSequence = fade->OnComplete([this] { StartBlinkLoop(true); });
}

std::shared_ptr<engine::Tween> EnemyEyes::GetCloseFadeInTween() {
    engine::SpriteRenderer* renderer = itemRenderer();
    if (renderer == nullptr)
        return nullptr;
    return engine::Tweens::Fade(*renderer, 1.0f, CLOSE_FADE)->SetEase(engine::Ease::Linear);
}

std::shared_ptr<engine::Tween> EnemyEyes::GetOpenFadeOutTween() {
    engine::SpriteRenderer* renderer = itemRenderer();
    if (renderer == nullptr)
        return nullptr;
    return engine::Tweens::Fade(*renderer, 0.0f, OPEN_FADE)->SetEase(engine::Ease::Linear);
}

} // namespace game
