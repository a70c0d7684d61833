#pragma once
// One plate of the Mk4's armour bursting, at the next of its four places: one per blast and one at
// the defeat.

#include "enemies/saboteur/SaboteurArmorExplosionFx.h"
#include "engine/core/Vec2.h"

#include <array>

namespace game {

class SaboteurMk4ArmorExplosionFx : public SaboteurArmorExplosionFx {
public:
    static constexpr const char* PARAM_ARMOR_NUMBER = "ArmorNumber";
    static constexpr std::array<engine::Vec2, 4> positions{
        {{0.54f, 2.45f}, {0.14f, 2.18f}, {0.0f, 0.0f}, {0.0f, 0.0f}}};

    /// False past the last place (a warning in the log, nothing shown).
    bool ShowNextAnimation();
    int ArmorNumber() const { return armorNumber; }
    void ResetPlaces() { armorNumber = 0; }

private:
    int armorNumber = 0;
};

} // namespace game
