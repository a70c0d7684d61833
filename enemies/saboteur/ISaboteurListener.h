#pragma once
// What the saboteur tells its manager.

#include "enemies/managers/IEnemyListener.h"
#include "enemies/records/saboteur/CalledEnemy.h"
#include "engine/core/Vec2.h"
#include "rhythm/sfx/SoundEffect.h"

namespace game {

class ISaboteurListener : public IEnemyListener {
public:
    /// position: world position where the defeat flash fades.
    virtual void OnSaboteurDying(engine::Vec2 position) = 0;
    virtual void OnSaboteurRanAway() = 0;
    virtual void OnEnemyCalled(const CalledEnemy& calledEnemy) = 0;
    /// duration in seconds.
    virtual void OnSoundEffectRequested(SoundEffect soundEffect, float duration) = 0;
};

} // namespace game
