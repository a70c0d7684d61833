#include "enemies/targets/HitEmpFx.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void HitEmpFx::Show() {
    if (engine::SpriteRenderer* renderer = spriteComponent()) {
        engine::Tweens::Kill(renderer);
        renderer->SetColor(renderer->color().WithAlpha(1.0f));
    }
    AbstractFx::Show();
}

void HitEmpFx::OnHitFxEnded() {
    engine::SpriteRenderer* renderer = spriteComponent();
    if (renderer == nullptr) {
        Kill();
        return;
    }
    // The fade is tied to the renderer, so a mark taken back by its pool meanwhile is left alone.
    engine::Tweens::Fade(*renderer, 0.0f, FADE_OUT_DURATION)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([this] { Kill(); });
}

} // namespace game
