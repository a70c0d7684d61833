/*
 * Finds the sprite renderer on creation, then on enabling starts three effects on the same object:
 * a fade-in, an endless turn and an endless scale pulse; without a renderer none of them starts.
 */
#include "level/celebration/SunburstEffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void SunburstEffectManager::OnCreate() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SunburstEffectManager::OnEnable() {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite == nullptr)
        return;
    if (!sunburstAssetReference.empty())
        sprite->SetSprite(sunburstAssetReference);
    sprite->SetEnabled(true);
    sprite->SetColor(sprite->color().WithAlpha(0.0f));
    engine::Tweens::Fade(*sprite, 1.0f, FadeInDuration)->SetEase(FadeInEase);
    engine::Transform& t = transform();
    // Being speed based, RotationSpeed is a rate: 180 degrees at 20 per second takes 9 seconds.
    // Incremental loops go on from the last angle, so the turn does not snap back.
    engine::Tweens::LocalRotateZ(t, 180.0f, RotationSpeed)
        ->SetSpeedBased()
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Incremental);
    // The pulse starts from the scale it also ends on, so its loops join without a jump.
    t.SetLocalScale({RegularScale, RegularScale, 1.0f});
    auto breath = engine::Tweens::NewSequence();
    breath->SetTarget(&gameObject());
    breath->Append(engine::Tweens::Scale(t, {MaxScale, MaxScale, 1.0f}, 1.0f)->SetEase(ScaleUpEase));
    breath->Append(
        engine::Tweens::Scale(t, {RegularScale, RegularScale, 1.0f}, 1.0f)->SetEase(ScaleDownEase));
    breath->SetLoops(-1);
}

} // namespace game
