#pragma once
// A desolderer's shield: the enemy shield with a flash each time a layer breaks.

#include "enemies/effects/EnemyShield.h"

namespace game {

class FlashFx;

class DesoldererShield : public EnemyShield {
public:
    engine::Handle<game::FlashFx> DestructionFlashFx;

    void BreakShield() override;
};

} // namespace game
