#pragma once
// What the level session asks of the construction site (the scene component that owns the
// scaffolding, the workers, the tower, the points and the enemy hub). The site component
// implements it; the session finds it on its construction-site object.

#include "engine/core/Vec2.h"
#include "frame/records/Difficulty.h"
#include "frame/records/PlayableConfig.h"
#include "rhythm/scoring/PerformanceGrade.h"

#include <functional>
#include <vector>

namespace game {

class AbstractTargetToFollow;
class AbstractThief;
class IConstructionSiteManagerListener;
class Worker;

class IConstructionSiteManager {
public:
    virtual ~IConstructionSiteManager() = default;

    virtual void Init(const PlayableConfig& playableConfig, bool isWorkerEmpAvailable,
                      int shieldMaxProtectionPoints, Difficulty difficulty,
                      IConstructionSiteManagerListener* listener) = 0;
    virtual void ShowScaffoldingAndWorkers() = 0;
    virtual void StartConstruction() = 0;
    virtual void StopConstruction(bool stopEnemies) = 0;
    /// A step's points; the site takes the workers' penalty off.
    virtual void AddWorkersConstructionPoints(int points) = 0;
    virtual void ShowPerformanceFeedbacks(PerformanceGrade grade) = 0;
    virtual void HidePerformanceFeedbacks() = 0;
    virtual void OnMusicalMeasureEnd(PerformanceGrade grade) = 0;
    virtual engine::Vec2 GetScaffoldingPosition() = 0;
    virtual void OnBeat() = 0;
    virtual void HandleSwipeStarted() = 0;
    virtual void HandlePreciseSwipeInProgress(const std::vector<engine::Vec2>& points,
                                              engine::Vec2 direction) = 0;
    virtual void ShowWorkerTap(Worker* worker) = 0;
    virtual void StartWorkerEMP(Worker* worker) = 0;
    /// The score the thief really took, given back when it is killed.
    virtual void HandleStolenScorePoints(AbstractThief* thief, int stolenScorePoints) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnLevelWon() = 0;
    virtual void OnLevelLost() = 0;
    virtual void RemoveFence() = 0;
    virtual void CleanAndLeaveConstruction(std::function<void()> callback) = 0;
    /// The camera's follow point of the last built floor, or null.
    virtual AbstractTargetToFollow* GetLastBuiltFloorTarget() = 0;
    /// The enemy hub's AreAllEnemiesDisabled.
    virtual bool AreAllEnemiesDisabled() = 0;
    /// The site component itself disabled (a lost level).
    virtual void DisableSite() = 0;
};

} // namespace game
