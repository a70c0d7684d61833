#pragma once
// Version Mk2 of the desolderer's death: a burst that destroys itself at its end. Its explosion
// frame hides it first, so the pooled desolderer that carries it keeps it.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class DesoldererDeathFxMk2 : public EnemyDeathFx {
public:
    static constexpr const char* FX = "FX_desolderer_death_mk2";

    void OnHitFxEnded() override { Kill(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
