#pragma once
// The armoured saboteur: three horlobomb blasts break its armour plate by plate; until then it
// shows no weak point and every interaction only clangs on the armour.
//
// Expects: a SaboteurArmor and a SaboteurMultiAnimationManager (MaxExtensions 4) on its object,
// its armour-burst effect a SaboteurMk4ArmorExplosionFx, and EngineCenterGameObject.

#include "enemies/saboteur/AbstractSaboteur.h"
#include "enemies/saboteur/ISaboteurArmorListener.h"

namespace game {

class SaboteurArmor;
class SaboteurMultiAnimationManager;

class SaboteurMk4 : public AbstractSaboteur, public ISaboteurArmorListener {
public:
    static constexpr const char* ARMOR_HIT_SOUND = "FX/Scripted/SaboteurArmorHit";
    static constexpr const char* ARMOR_DAMAGED_SOUND = "FX/Scripted/SaboteurArmorDamaged";
    static constexpr float ARMOR_FLASH_TO_NEXT_PLATE = 0.1f;

    engine::Handle<engine::GameObject> EngineCenterGameObject;

    std::string TAG() const override { return "SaboteurMk4"; }
    void OnCreate() override;
    void Init(Position enemyOrigin, const std::string& spawnPointName,
              std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration,
              std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration, int beatsPerMinute,
              ISaboteurListener* saboteurListener) override;
    void PlayWrongInteractionSoundFx() override;
    void OnBeat() override {}
    void OnEmpStarted() override {}
    void OnMainFlashAlmostGone() override;
    void ShowWeakness() override;
    bool IsTappable() override;
    bool IsSwipable() override;
    void ShowArmorExplosion() override;
    void OnArmorDamaged() override;

    bool ArmorHolds() const;
    SaboteurArmor* Armor() const;

protected:
    std::array<EnemyEngine*, 3> Engines() const override;

private:
    engine::Handle<SaboteurArmor> armor;
    engine::Handle<SaboteurMultiAnimationManager> animationManager;
    engine::Handle<EnemyEngine> engineCenter;
    std::shared_ptr<SoundFxData> armorHitSoundFx;
    std::shared_ptr<SoundFxData> armorDamagedSoundFx;
};

} // namespace game
