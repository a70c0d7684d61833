#pragma once
// What the saboteur manager tells the hub, besides the enemy's presence.

#include "enemies/managers/IEnemyManagerListener.h"
#include "enemies/records/saboteur/CalledEnemy.h"
#include "engine/core/Vec2.h"
#include "rhythm/sfx/SoundEffect.h"

namespace game {

class ISaboteurManagerListener : public IEnemyManagerListener {
public:
    virtual void OnSaboteurDying(engine::Vec2 position) = 0;
    virtual void OnSaboteurRanAway() = 0;
    virtual void OnEnemyInvoked(const CalledEnemy& enemy) = 0;
    /// duration in seconds.
    virtual void OnSoundEffectRequested(SoundEffect soundEffect, float duration) = 0;
};

} // namespace game
