#pragma once
// The shielded saboteur: while its shield works it cannot be hurt; an EMP breaks the shield, which
// mends itself on the beat.
//
// Expects: ShieldGameObject, carrying the EnemyShield.

#include "enemies/saboteur/AbstractSaboteur.h"

namespace game {

class EnemyShield;

class SaboteurMk3 : public AbstractSaboteur {
public:
    engine::Handle<engine::GameObject> ShieldGameObject;

    std::string TAG() const override { return "SaboteurMk3"; }
    void OnCreate() override;
    void OnEnable() override;
    void Init(Position enemyOrigin, const std::string& spawnPointName,
              std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration,
              std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration, int beatsPerMinute,
              ISaboteurListener* saboteurListener) override;
    void OnBeat() override;
    void OnEmpStarted() override;
    bool IsTappable() override;
    bool IsSwipable() override;
    bool HasShield() const override;
    EnemyShield* Shield() const;

private:
    engine::Handle<EnemyShield> shield;
};

} // namespace game
