#pragma once
// An enemy's shield: as many layers as its stack count, one broken per EMP hit; while any layer
// stands the shield works. A fixable shield regenerates one layer on the beat after
// BeatsNeededToFix beats, with a flash. Its object carries the shield sprite; its EnemyShieldFx is
// on the same object or a child.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class EnemyShieldConfiguration;
class EnemyShieldFx;
class FlashFx;

class EnemyShield : public engine::Component {
public:
    enum class ShieldState { SHIELD_WORKING = 0, SHIELD_BROKEN = 1, SHIELD_REGENERATING = 2 };

    /// Seconds of the sprite's fade-out when a fixable shield breaks.
    float ShieldRemovedFadeOutDuration = 0.2f;
    /// Ease of that fade-out and of the fade-in at regeneration.
    engine::Ease ShieldRemovedFadeOutEase = engine::Ease::InQuint;
    /// Carries the flash shown at regeneration; may be empty.
    engine::Handle<engine::GameObject> FlashFxGameObject;

    /// Takes its effect, its sprite renderer and the flash.
    void OnCreate() override;
    /// A working shield at the centre of its enemy, fully drawn, its effect shown.
    void OnEnable() override;

    void Init(int shieldStackCount, const EnemyShieldConfiguration& configuration);
    /// One layer less; the last one breaks the shield.
    virtual void BreakShield();
    bool IsWorking() const { return shieldState == ShieldState::SHIELD_WORKING; }
    bool IsBroken() const { return shieldState == ShieldState::SHIELD_BROKEN; }
    bool CanBeFixed() const { return isFixable && shieldState != ShieldState::SHIELD_WORKING; }
    /// One beat of regeneration; nothing while the shield cannot be fixed.
    void Fix();

    ShieldState GetShieldState() const { return shieldState; }
    EnemyShieldFx* GetShieldFx() const;

protected:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<EnemyShieldFx> shieldFx;
    engine::Handle<FlashFx> flashFx;
    int fixShieldBeatCount = 0;
    /// Seconds of the fade-in at regeneration: nothing sets it, so the shield comes back at once.
    float beatDuration = 0.0f;
    ShieldState shieldState = ShieldState::SHIELD_WORKING;
    bool isFixable = false;
    int neededFixesCount = 0;

private:
    void Regenerate();
    void FadeSprite(float alpha, float duration);
};

} // namespace game
