#pragma once
// A zapper's death burst, per version. It sits in the pooled zapper, so at its end it only hides
// (the explosion frame has usually hidden it already), and the next life still has it.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class ZapperDeathFx : public EnemyDeathFx {
public:
    static constexpr const char* DEATH_FX = "FX_zapper_death_mk";

    void Init(int version) { mkVersion = version; }
    int MkVersion() const { return mkVersion; }
    void OnHitFxEnded() override;
    std::string GetFx() const override { return DEATH_FX + std::to_string(mkVersion); }

private:
    int mkVersion = 1;
};

} // namespace game
