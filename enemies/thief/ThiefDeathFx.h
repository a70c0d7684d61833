#pragma once
// A thief's death, on its belly: the version's burst. It sits in a pooled thief, so at the end of
// its animation it only hides (the explosion frame has usually hidden it already), and the next
// life still has it.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class ThiefDeathFx : public EnemyDeathFx {
public:
    static constexpr const char* DEATH_FX = "FX_thief_death_mk";
    static constexpr const char* ANIM_PARAM_IS_KILLED = "isKilledMk";

    void Init(int version) { mkVersion = version; }
    int MkVersion() const { return mkVersion; }
    void Show() override;
    void OnHitFxEnded() override;
    std::string GetFx() const override { return DEATH_FX + std::to_string(mkVersion); }

private:
    int mkVersion = 1;
};

} // namespace game
