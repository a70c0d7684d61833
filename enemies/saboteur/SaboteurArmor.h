#pragma once
// The Mk4's armour: three horlobomb blasts break it. While it holds (the component is enabled) the
// saboteur shows no weak point; each blast switches the saboteur's collider off for 0.5 s, so a
// second blast at once does not reach it.

#include "enemies/targets/IHorlobombTarget.h"
#include "engine/core/Component.h"

#include <memory>

namespace game {

class ISaboteurArmorListener;
class SoundFxData;

class SaboteurArmor : public engine::Component, public IHorlobombTarget {
public:
    static constexpr const char* TAG = "SaboteurArmor";
    static constexpr int MAX_SOLIDITY = 3;
    static constexpr float COLLIDER_OFF_DURATION = 0.5f;
    static constexpr const char* ARMOR_BROKEN_SOUND = "FX/Scripted/SaboteurArmorBroken";

    int Solidity = MAX_SOLIDITY;
    ISaboteurArmorListener* Listener = nullptr;

    void OnCreate() override;
    void OnHorlobombExploded() override;
    void OnHit();

private:
    std::shared_ptr<SoundFxData> armorBrokenSoundFx;
};

} // namespace game
