#pragma once
// Version Mk3 of the dummy's death: a burst inside the pooled dummy, so at its end it only hides
// (the explosion frame has usually hidden it already), and the next life still has it.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class DummyDeathFxMk3 : public EnemyDeathFx {
public:
    static constexpr const char* FX = "FX_dummy_death_mk3";

    void OnHitFxEnded() override { HideUnlessHidden(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
