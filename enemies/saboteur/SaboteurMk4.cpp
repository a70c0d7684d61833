/*
 * Puts an armour stage in front of the base saboteur: while the SaboteurArmor component is
 * enabled, taps, swipes and the weak point are refused and a wrong hit gets the armour's own
 * sound. OnArmorDamaged plays a sound and starts a flash, which reports back through
 * OnMainFlashAlmostGone; there the armature moves on and a plate bursts. Once Solidity has run
 * out, that step also swaps the engines for the centre one and brings out the weak point. Init
 * puts all of this back for the next life.
 */
#include "enemies/saboteur/SaboteurMk4.h"

#include "enemies/effects/EnemyEngine.h"
#include "enemies/saboteur/SaboteurArmor.h"
#include "enemies/saboteur/SaboteurFlashFx.h"
#include "enemies/saboteur/SaboteurMk4ArmorExplosionFx.h"
#include "enemies/saboteur/SaboteurMultiAnimationManager.h"
#include "enemies/saboteur/SaboteurWeakness.h"
#include "rhythm/sfx/SoundFxData.h"

namespace game {

void SaboteurMk4::OnCreate() {
    AbstractSaboteur::OnCreate();
    armor = GetComponent<SaboteurArmor>();
    animationManager = GetComponent<SaboteurMultiAnimationManager>();
    if (engine::GameObject* o = EngineCenterGameObject.Get())
        engineCenter = o->GetComponent<EnemyEngine>();
    armorHitSoundFx = SoundFxData::LoadCopy(ARMOR_HIT_SOUND);
    armorDamagedSoundFx = SoundFxData::LoadCopy(ARMOR_DAMAGED_SOUND);
}

void SaboteurMk4::Init(Position enemyOrigin, const std::string& spawnPointName,
                       std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration,
                       std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration, int beatsPerMinute,
                       ISaboteurListener* saboteurListener) {
    // Both configurations are moved away here, so they are empty for the lines below.
    AbstractSaboteur::Init(enemyOrigin, spawnPointName, std::move(saboteurConfiguration),
                           std::move(mkConfiguration), beatsPerMinute, saboteurListener);
    if (SaboteurArmor* a = armor.Get()) {
        // Each life starts in its whole armour.
        a->Solidity = SaboteurArmor::MAX_SOLIDITY;
        a->Listener = this;
        a->SetEnabled(true);
    }
    if (SaboteurMultiAnimationManager* manager = animationManager.Get())
        manager->Reset();
    if (auto* fx = dynamic_cast<SaboteurMk4ArmorExplosionFx*>(armorExplosionFx.Get()))
        fx->ResetPlaces();
    if (EnemyEngine* centre = engineCenter.Get())
        centre->gameObject().SetActive(false);
    if (SaboteurWeakness* w = weakness.Get())
        w->gameObject().SetActive(false);
}

// Goes by the component's enabled flag and not by Solidity, which is why Init has to enable it
// again. Without an armour component this is false and the saboteur acts like its base.
bool SaboteurMk4::ArmorHolds() const {
    const SaboteurArmor* a = armor.Get();
    return a != nullptr && a->enabled();
}

SaboteurArmor* SaboteurMk4::Armor() const {
    return armor.Get();
}

std::array<EnemyEngine*, 3> SaboteurMk4::Engines() const {
    return {engine1.Get(), engine2.Get(), engineCenter.Get()};
}

void SaboteurMk4::PlayWrongInteractionSoundFx() {
    if (ArmorHolds()) {
        // A missing clip still ends in the return: the hit is then silent, with no base sound in
        // its place.
        if (armorHitSoundFx && armorHitSoundFx->Clip)
            armorHitSoundFx->Play();
        return;
    }
    AbstractSaboteur::PlayWrongInteractionSoundFx();
}

void SaboteurMk4::ShowWeakness() {
    if (!ArmorHolds())
        AbstractSaboteur::ShowWeakness();
}

bool SaboteurMk4::IsTappable() {
    return !ArmorHolds() && AbstractSaboteur::IsTappable();
}

bool SaboteurMk4::IsSwipable() {
    return !ArmorHolds() && AbstractSaboteur::IsSwipable();
}

void SaboteurMk4::OnArmorDamaged() {
    if (armorDamagedSoundFx && armorDamagedSoundFx->Clip)
        armorDamagedSoundFx->Play();
    if (SaboteurFlashFx* flash = flashFx.Get()) {
        flash->Listener = this;
        flash->ShowFlashOnly();
    } else {
        // With no flash to call back, the next step runs at once; otherwise the plate would stay
        // on.
        OnMainFlashAlmostGone();
    }
}

void SaboteurMk4::OnMainFlashAlmostGone() {
    // Starting from extension 1, three blasts lead to 4, the last one the template allows.
    if (SaboteurMultiAnimationManager* manager = animationManager.Get())
        manager->PlayNext();
    const SaboteurArmor* a = armor.Get();
    if (a != nullptr && a->Solidity <= 0) {
        // Done before the centre engine comes on: Engines() includes that one too, so the other
        // order could switch it off again.
        DisableEngines();
        if (EnemyEngine* centre = engineCenter.Get())
            centre->gameObject().SetActive(true);
        if (SaboteurWeakness* w = weakness.Get())
            w->gameObject().SetActive(true);
    }
    ShowArmorExplosion();
}

void SaboteurMk4::ShowArmorExplosion() {
    if (auto* fx = dynamic_cast<SaboteurMk4ArmorExplosionFx*>(armorExplosionFx.Get()))
        fx->ShowNextAnimation();
    else
        AbstractSaboteur::ShowArmorExplosion();
}

} // namespace game
