#pragma once
// The saboteur's suit bursting at its defeat. Hidden when its animation ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class SaboteurArmorExplosionFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_death_saboteur";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
