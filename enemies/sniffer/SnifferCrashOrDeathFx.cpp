/*
 * Turns the way a sniffer ends into animator triggers and an effect name. Init clears both
 * possible triggers at the start of a life, so one left pending cannot start an ending on a reused
 * sniffer. Death is only prepared here, while ShowExplosion also shows the effect itself.
 */
#include "enemies/sniffer/SnifferCrashOrDeathFx.h"

#include <string>

namespace game {

void SnifferCrashOrDeathFx::Init(int version) {
    mkVersion = version;
    state = State::NONE;
    if (engine::Animator* a = animatorComponent()) {
        a->ResetTrigger(ANIM_PARAM_IS_KILLED + std::to_string(mkVersion));
        a->ResetTrigger(ANIM_PARAM_IS_CRASHING);
        a->SetBool(ANIM_PARAM_RESET, true);
    }
}

void SnifferCrashOrDeathFx::PrepareToShowDeath() {
    state = State::KILLED;
    if (engine::Animator* a = animatorComponent())
        a->SetTrigger(ANIM_PARAM_IS_KILLED + std::to_string(mkVersion));
}

void SnifferCrashOrDeathFx::ShowExplosion() {
    state = State::CRASHED;
    if (engine::Animator* a = animatorComponent())
        a->SetTrigger(ANIM_PARAM_IS_CRASHING);
    Show();
}

std::string SnifferCrashOrDeathFx::GetFx() const {
    // Any state but CRASHED, NONE included, gives the death name: version 2 yields
    // "FX_sniffer_death_mk2".
    return state == State::CRASHED ? EXPLOSION_FX : DEATH_FX + std::to_string(mkVersion);
}

void SnifferCrashOrDeathFx::OnHitFxEnded() {
    Hide();
    if (engine::Animator* a = animatorComponent())
        a->SetBool(ANIM_PARAM_RESET, true);
}

} // namespace game
