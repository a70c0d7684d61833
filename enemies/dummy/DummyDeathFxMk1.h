#pragma once
// Version Mk1 of the dummy's death: a burst that only hides at its end.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class DummyDeathFxMk1 : public EnemyDeathFx {
public:
    static constexpr const char* FX = "FX_dummy_death_mk1";

    void OnHitFxEnded() override { Hide(); }
    std::string GetFx() const override { return FX; }
};

} // namespace game
