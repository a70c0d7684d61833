#pragma once
// The saboteur's explosion at its defeat. Hidden when its animation ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class SaboteurExplosionDeathFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_death_saboteur_Mk1";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
