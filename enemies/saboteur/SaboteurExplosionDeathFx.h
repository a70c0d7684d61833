#pragma once
// An explosion a saboteur template may carry. The saboteur itself shows the enemies' shared
// ExplosionDeathFx at its defeat, so no template of ours has this one. Hidden when its animation ends.

#include "frame/fx/AbstractFx.h"

namespace game {

class SaboteurExplosionDeathFx : public AbstractFx {
public:
    static constexpr const char* FX_STATE = "FX_death_saboteur_Mk1";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX_STATE; }
};

} // namespace game
