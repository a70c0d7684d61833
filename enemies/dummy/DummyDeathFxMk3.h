#pragma once
// Version Mk3 of the dummy's death: a burst that destroys itself at its end. Its explosion frame
// hides it first, so the pooled dummy that carries it keeps it.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class DummyDeathFxMk3 : public EnemyDeathFx {
public:
    static constexpr const char* FX = "FX_dummy_death_mk3";

    void OnHitFxEnded() override { Kill(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
