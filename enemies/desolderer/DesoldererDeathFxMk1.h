#pragma once
// Version Mk1 of the desolderer's death: a burst that destroys itself at its end. Its explosion
// frame hides it first, so the pooled desolderer that carries it keeps it.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class DesoldererDeathFxMk1 : public EnemyDeathFx {
public:
    static constexpr const char* FX = "FX_desolderer_death_mk1";

    void OnHitFxEnded() override { Kill(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
