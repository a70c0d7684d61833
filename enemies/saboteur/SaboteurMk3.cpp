/*
 * Puts a shield in front of the plain saboteur: while it works, taps and swipes are refused, an
 * EMP breaks it, and beats repair it once it can be fixed. The shield is looked up once at
 * creation, and each use checks the handle, so a template without one behaves like the base.
 */
#include "enemies/saboteur/SaboteurMk3.h"

#include "enemies/effects/EnemyShield.h"

namespace game {

void SaboteurMk3::OnCreate() {
    AbstractSaboteur::OnCreate();
    if (engine::GameObject* o = ShieldGameObject.Get())
        shield = o->GetComponent<EnemyShield>();
}

void SaboteurMk3::OnEnable() {
    AbstractSaboteur::OnEnable();
    if (EnemyShield* s = shield.Get())
        s->SetEnabled(true);
}

void SaboteurMk3::Init(Position enemyOrigin, const std::string& spawnPointName,
                       std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration,
                       std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration, int beatsPerMinute,
                       ISaboteurListener* saboteurListener) {
    // The version's configuration is copied rather than moved, because the shield's settings are
    // read from it just below.
    AbstractSaboteur::Init(enemyOrigin, spawnPointName, std::move(saboteurConfiguration), mkConfiguration,
                           beatsPerMinute, saboteurListener);
    if (EnemyShield* s = shield.Get())
        s->Init(1, mkConfiguration->Shield);
}

void SaboteurMk3::OnBeat() {
    EnemyShield* s = shield.Get();
    // A saboteur that is no longer alive gets no repair, so its shield cannot come back during its
    // defeat.
    if (IsAlive() && s != nullptr && s->CanBeFixed())
        s->Fix();
}

void SaboteurMk3::OnEmpStarted() {
    EnemyShield* s = shield.Get();
    if (s != nullptr && !s->IsBroken())
        s->BreakShield();
}

bool SaboteurMk3::HasShield() const {
    const EnemyShield* s = shield.Get();
    return s != nullptr && s->IsWorking();
}

bool SaboteurMk3::IsTappable() {
    return !HasShield() && AbstractSaboteur::IsTappable();
}

bool SaboteurMk3::IsSwipable() {
    return !HasShield() && AbstractSaboteur::IsSwipable();
}

EnemyShield* SaboteurMk3::Shield() const {
    return shield.Get();
}

} // namespace game
