#pragma once
// Hears the enemy attack hub: every effect an enemy has on the site (overheat, lost or stolen
// points, solidity, music effects, the saboteur's end) and, for the tutorials, whether an enemy
// achieved its harm, was beaten, or is still annoying the workers. The construction site implements it.
// Percentages are in percent (the enemy version's "damages" record).

#include "engine/core/Vec2.h"
#include "rhythm/sfx/SoundEffect.h"

namespace game {

class AbstractThief;

class IEnemiesAttacksManagerListener {
public:
    virtual ~IEnemiesAttacksManagerListener() = default;

    /// An enemy disappeared: take back its cumulated overheat.
    virtual void OnOverheatShouldDecrease(int continuousOverheatPenalty) = 0;
    /// An enemy appeared, or reports that it still exists.
    virtual void OnOverheatShouldIncrease(int continuousOverheatPenalty) = 0;
    /// A sniffer crashed on the site or a horlobomb exploded on the scaffolding.
    virtual void OnEnemyExplodedWithDamage(engine::Vec2 position, float lostConstructionPointsPercentage,
                                           float lostSolidityPointsPercentage) = 0;
    /// A dummy beside its worker, on each beat.
    virtual void OnSolidityHarmed(float lostSolidityPointsPercentage) = 0;
    /// A thief steals, on each of its attack beats.
    virtual void OnEnemyStealing(AbstractThief* thief, float lostConstructionPointsPercentage,
                                 float lostSolidityPointsPercentage, bool playDamageSound) = 0;
    /// A thief that stole was destroyed by the player: the points and the score come back.
    virtual void OnRetrievingStolenPoints(int stolenConstructionPoints, int stolenScorePoints) = 0;
    /// A desolderer's attack or a zapper's ball hit.
    virtual void OnPatrolerEnemyAttack(float lostConstructionPointsPercentage,
                                       float lostSolidityPointsPercentage) = 0;
    virtual void OnEnemyAttackSuccess() = 0;
    virtual void OnEnemyAttackFailure() = 0;
    virtual void OnEnemyAnnoyingOnBeat() = 0;
    /// duration in seconds.
    virtual void OnSoundEffectRequested(SoundEffect soundEffect, float duration) = 0;
    virtual void OnSaboteurRanAway() = 0;
    virtual void OnSaboteurDying(engine::Vec2 position) = 0;
};

} // namespace game
