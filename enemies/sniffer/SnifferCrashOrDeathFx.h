#pragma once
// A sniffer's end, on its body: the version's death burst when it is swiped or blasted, the
// explosion when it crashes. It sits in a pooled sniffer, so it only ever hides.

#include "enemies/effects/EnemyDeathFx.h"

namespace game {

class SnifferCrashOrDeathFx : public EnemyDeathFx {
public:
    static constexpr const char* DEATH_FX = "FX_sniffer_death_mk";
    static constexpr const char* EXPLOSION_FX = "FX_sniffer_explosion";
    static constexpr const char* ANIM_PARAM_IS_CRASHING = "isCrashingMk";
    static constexpr const char* ANIM_PARAM_IS_KILLED = "isKilledMk";
    static constexpr const char* ANIM_PARAM_RESET = "reset";

    enum class State { NONE = 0, CRASHED = 1, KILLED = 2 };

    void Init(int version);
    void PrepareToShowDeath();
    void ShowExplosion();
    void OnHitFxEnded() override;
    std::string GetFx() const override;

    State GetState() const { return state; }
    int MkVersion() const { return mkVersion; }

private:
    int mkVersion = 1;
    State state = State::NONE;
};

} // namespace game
