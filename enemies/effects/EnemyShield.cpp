/*
 * Keeps a shield's working, broken and regenerating states in step with its sprite and its layer
 * effect. The effect counts the layers: BreakShield passes the hit on, then reads the effect's
 * state to learn whether the last layer went. Fix, called once per beat, carries a fixable shield
 * back to working. Init must follow creation, which finds the effect it configures.
 */
#include "enemies/effects/EnemyShield.h"

#include "enemies/effects/EnemyShieldFx.h"
#include "enemies/effects/FlashFx.h"
#include "enemies/records/common/EnemyShieldConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace game {

void EnemyShield::OnCreate() {
    shieldFx = GetComponentInChildren<EnemyShieldFx>(true);
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* flash = FlashFxGameObject.Get())
        flashFx = flash->GetComponent<FlashFx>();
}

void EnemyShield::OnEnable() {
    const engine::Vec3 at = transform().localPosition();
    transform().SetLocalPosition({0.0f, 0.0f, at.z});
    shieldState = ShieldState::SHIELD_WORKING;
    fixShieldBeatCount = 0;
    // A pooled enemy's last life may have faded the sprite out with its shield.
    FadeSprite(1.0f, 0.0f);
    if (EnemyShieldFx* fx = shieldFx.Get()) {
        fx->SetEnabled(true);
        fx->Show();
    }
}

void EnemyShield::Init(int shieldStackCount, const EnemyShieldConfiguration& configuration) {
    isFixable = configuration.IsFixable;
    neededFixesCount = configuration.BeatsNeededToFix;
    if (EnemyShieldFx* fx = shieldFx.Get())
        fx->Init(shieldStackCount);
}

void EnemyShield::BreakShield() {
    EnemyShieldFx* fx = shieldFx.Get();
    if (fx != nullptr)
        fx->HandleShieldBroken();
    if (isFixable)
        FadeSprite(0.0f, ShieldRemovedFadeOutDuration);
    // Read after the effect has taken the hit: from two layers, the first hit leaves the shield
    // working and the second breaks it. A regenerated shield's effect is still BREAKING, so one
    // hit is enough; the same holds without an effect.
    if (fx == nullptr || fx->GetState() == EnemyShieldFx::State::BREAKING) {
        shieldState = ShieldState::SHIELD_BROKEN;
        // The count keeps its final value after a regeneration; unreset, the next repair would
        // finish on its first beat.
        fixShieldBeatCount = 0;
    }
}

void EnemyShield::Fix() {
    if (!CanBeFixed())
        return;
    if (shieldState == ShieldState::SHIELD_REGENERATING)
        ++fixShieldBeatCount;
    // With 2 needed, the first beat only enters SHIELD_REGENERATING, the second counts 1, and the
    // third counts 2 and restores the shield. With 0 needed, the first beat restores it.
    if (fixShieldBeatCount == neededFixesCount) {
        shieldState = ShieldState::SHIELD_WORKING;
        Regenerate();
    } else if (shieldState == ShieldState::SHIELD_BROKEN) {
        shieldState = ShieldState::SHIELD_REGENERATING;
    }
}

EnemyShieldFx* EnemyShield::GetShieldFx() const {
    return shieldFx.Get();
}

void EnemyShield::Regenerate() {
    if (FlashFx* flash = flashFx.Get()) {
        flash->gameObject().SetActive(true);
        flash->Show();
    }
    if (EnemyShieldFx* fx = shieldFx.Get())
        fx->Show();
    FadeSprite(1.0f, beatDuration);
}

void EnemyShield::FadeSprite(float alpha, float duration) {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite == nullptr)
        return;
    // A fade still running would overwrite the alpha set below.
    engine::Tweens::Kill(sprite);
    if (duration <= 0.0f)
        sprite->SetColor(sprite->color().WithAlpha(alpha));
    else
        engine::Tweens::Fade(*sprite, alpha, duration)->SetEase(ShieldRemovedFadeOutEase);
}

} // namespace game
