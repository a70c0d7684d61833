/*
 * Wears the armour down one blast at a time and disables the component when Solidity reaches zero,
 * playing the break sound if it has a clip.
 */
#include "enemies/saboteur/SaboteurArmor.h"

#include "enemies/saboteur/ISaboteurArmorListener.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game {

void SaboteurArmor::OnCreate() {
    armorBrokenSoundFx = SoundFxData::LoadCopy(ARMOR_BROKEN_SOUND);
}

void SaboteurArmor::OnHorlobombExploded() {
    if (!enabled())
        return;
    if (auto* collider = GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(false);
        // A plain timer, since the last blast disables this component.
        engine::Handle<engine::Collider2D> back(collider);
        // The tweened value is unused: the tween serves as a clock, and the handle covers a
        // collider destroyed before it ends.
        engine::Tweens::Float(0.0f, 1.0f, COLLIDER_OFF_DURATION, [](float) {})->OnComplete([back] {
            if (engine::Collider2D* c = back.Get())
                c->SetEnabled(true);
        });
    }
    OnHit();
}

void SaboteurArmor::OnHit() {
    --Solidity;
    // From 3, blasts leave 2, 1, 0; the listener hears of the last one while this component is
    // still enabled.
    if (Listener != nullptr)
        Listener->OnArmorDamaged();
    if (Solidity <= 0) {
        if (armorBrokenSoundFx && armorBrokenSoundFx->Clip)
            armorBrokenSoundFx->Play();
        SetEnabled(false);
    }
}

} // namespace game
