/*
 * Plays a one-shot tap ripple: Show places it, then runs a scale tween and a colour tween of equal
 * length side by side. The end of the colour tween destroys the object. Colours may be set before
 * or after creation, since the renderer is looked up on first need.
 */
#include "frame/fx/TapWave.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/touch/TouchScreen.h"

namespace game {

// A failed lookup is not remembered, so a later call tries again.
engine::SpriteRenderer* TapWave::Renderer() {
    if (spriteRenderer_ == nullptr)
        spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    return spriteRenderer_;
}

void TapWave::OnCreate() {
    // A colour given before creation wins over the renderer's own; otherwise SetColor takes the
    // renderer's, which also derives the transparent target.
    if (initialColor_ != engine::Color::Clear()) {
        if (engine::SpriteRenderer* renderer = Renderer())
            renderer->SetColor(initialColor_);
    } else if (engine::SpriteRenderer* renderer = Renderer()) {
        SetColor(renderer->color());
    }
}

void TapWave::SetColor(engine::Color color) {
    if (engine::SpriteRenderer* renderer = Renderer())
        renderer->SetColor(color);
    initialColor_ = color;
    targetColor_ = color.WithAlpha(0.0f);
}

void TapWave::Show(engine::Vec2 currentPosition) {
    engine::Transform& t = transform();
    t.SetPosition(TouchScreen::ToWorldPoint(currentPosition));
    // The small scale must be set before the tween is created, so that growth starts from it and
    // not from the template's scale.
    t.SetLocalScale(initialScale_);
    engine::Tweens::Scale(t, targetScale_, DURATION);

    engine::SpriteRenderer* renderer = Renderer();
    if (renderer == nullptr) {
        // Nothing to fade; the ripple still goes when it would have.
        engine::Destroy(&gameObject(), DURATION);
        return;
    }
    renderer->SetEnabled(true);
    // Linear easing makes the fade even: halfway, at 0.35 s, half of the starting alpha is left.
    engine::Tweens::ColorTo(*renderer, targetColor_, DURATION)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([this] { OnColorTweenComplete(); });
}

void TapWave::OnColorTweenComplete() {
    // The tween is linked to the renderer, so it only completes while this ripple still exists.
    if (spriteRenderer_ != nullptr) {
        spriteRenderer_->SetColor(initialColor_);
        spriteRenderer_->SetEnabled(false);
    }
    transform().SetLocalScale(initialScale_);
    engine::Destroy(&gameObject());
}

} // namespace game
