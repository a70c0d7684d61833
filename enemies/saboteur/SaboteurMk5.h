#pragma once
// The last saboteur: when the tower is complete it freezes, dances its victory and is struck by
// lightning, which takes a life point whatever its weak point shows.
//
// Expects: LightningFx and AnimationManager (MaxExtensions 2) set on the template, and a
// SaboteurMk5Animation as its animation.

#include "enemies/saboteur/AbstractSaboteur.h"
#include "enemies/saboteur/ISaboteurMk5AnimationListener.h"

namespace game {

class SaboteurLightningFx;
class SaboteurMultiAnimationManager;

class SaboteurMk5 : public AbstractSaboteur, public ISaboteurMk5AnimationListener {
public:
    engine::Handle<SaboteurLightningFx> LightningFx;
    engine::Handle<SaboteurMultiAnimationManager> AnimationManager;

    std::string TAG() const override { return "SaboteurMk5"; }
    void Init(Position enemyOrigin, const std::string& spawnPointName,
              std::shared_ptr<const SaboteurConfiguration> saboteurConfiguration,
              std::shared_ptr<const SaboteurMkConfiguration> mkConfiguration, int beatsPerMinute,
              ISaboteurListener* saboteurListener) override;
    void ShowExplosion() override;
    void OnTowerBuilt() override;
    void OnReadyToShowFinalVictory() override;

    bool WasStruck() const { return struck; }

private:
    bool struck = false;
};

} // namespace game
