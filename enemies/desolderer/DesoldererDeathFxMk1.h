#pragma once
// Version Mk1 of the desolderer's death: a burst inside the pooled desolderer, so at its
// end it only hides (the explosion frame has usually hidden it already), and the next life still
// has it.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class DesoldererDeathFxMk1 : public EnemyDeathFx {
public:
    static constexpr const char* FX = "FX_desolderer_death_mk1";

    void OnHitFxEnded() override { HideUnlessHidden(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
