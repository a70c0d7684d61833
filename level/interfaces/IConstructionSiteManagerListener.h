#pragma once
// Hears the construction site: overheat and volume requests, worker taps, floors, the end of fever,
// score removed, stolen or given back, solidity harmed, music effects and the saboteur's end.

#include "engine/core/Vec2.h"
#include "rhythm/sfx/SoundEffect.h"

namespace game {

class AbstractThief;
class Worker;

class IConstructionSiteManagerListener {
public:
    virtual ~IConstructionSiteManagerListener() = default;
    virtual void OnOverheatShouldDecrease(int points) = 0;
    virtual void OnOverheatShouldIncrease(int points) = 0;
    virtual void OnVolumeShouldGoDown() = 0;
    virtual void OnVolumeShouldGoUp() = 0;
    virtual void OnWorkerTap(Worker* worker) = 0;
    /// floorNumber: the floors standing.
    virtual void OnNewFloorBuilt(int floorNumber) = 0;
    virtual void OnConstructionFeverModeEnd() = 0;
    virtual void OnEnemyShouldRemoveScorePoints(int lostPoints, engine::Vec2 damagePosition) = 0;
    virtual void OnEnemyShouldStealScorePoints(AbstractThief* thief, int lostPoints) = 0;
    virtual void OnScoreShouldBeIncreased(int points) = 0;
    virtual void OnSolidityHarmed(float lostSolidityPointsPercentage) = 0;
    /// duration in seconds.
    virtual void OnSoundEffectRequested(SoundEffect soundEffect, float duration) = 0;
    virtual void OnSaboteurRanAway() = 0;
    virtual void OnSaboteurDying(engine::Vec2 position) = 0;
};

} // namespace game
