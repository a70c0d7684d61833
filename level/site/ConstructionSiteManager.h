#pragma once
// The construction site: the scene component that owns what a level builds (the scaffolding with
// its gauge, the two workers, the tower, the points holder and the enemy hub). It turns the
// session's step results into points, builds a floor when the gauge animation fills, switches
// fever on and off, and turns every enemy effect the hub reports into lost points, shield damage
// and score changes, which it reports upward through IConstructionSiteManagerListener.
//
// Expects, set before the object is created (SiteTemplates' "ConstructionSite" does it): a
// WorkerManager and an EnemiesAttacksManager on the same object, FenceGameObject,
// TowerGameObject and ScaffoldingGameObject (the "Scaffolding" instance, with its
// ScaffoldingManager). Calling order: Init, then ShowScaffoldingAndWorkers and StartConstruction
// when play starts, the step and beat calls during play, StopConstruction at the end.

#include "enemies/hub/IEnemiesAttacksManagerListener.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "frame/core/LogManager.h"
#include "frame/records/Difficulty.h"
#include "frame/records/PlayableConfig.h"
#include "level/interfaces/IConstructionPointsHolderListener.h"
#include "level/interfaces/IConstructionSiteManager.h"
#include "level/interfaces/IScaffoldingManagerListener.h"
#include "level/interfaces/ITowerManagerListener.h"
#include "level/workers/IWorkerManagerListener.h"
#include "rhythm/scoring/PerformanceGrade.h"

#include <functional>
#include <string_view>
#include <vector>

namespace game {

class AbstractEnemySpawn;
class ConstructionPointsHolder;
class EnemiesAttacksManager;
class Floor;
class IConstructionSiteManagerListener;
class ISessionManager;
class ScaffoldingManager;
class TowerManager;
class WorkerManager;

class ConstructionSiteManager : public engine::Component,
                                public IConstructionSiteManager,
                                public IScaffoldingManagerListener,
                                public IWorkerManagerListener,
                                public ITowerManagerListener,
                                public IEnemiesAttacksManagerListener,
                                public IConstructionPointsHolderListener {
public:
    static constexpr std::string_view TAG = "ConstructionSiteManager";

    /// Set in the scene.
    engine::Handle<engine::GameObject> FenceGameObject;
    /// Set in the scene: the object the tower component is added to.
    engine::Handle<engine::GameObject> TowerGameObject;
    /// Set in the scene: the scaffolding, with its ScaffoldingManager.
    engine::Handle<engine::GameObject> ScaffoldingGameObject;

    ConstructionSiteManager();
    ~ConstructionSiteManager() override;

    void OnCreate() override;
    void OnDisable() override;

    // IScaffoldingManagerListener.
    void OnScaffoldingMoveUp(engine::Vec2 toPosition) override;
    void OnScaffoldingMovedUp(engine::Vec2 toPosition) override;
    // IWorkerManagerListener.
    void OnWorkerTap(Worker* worker) override;
    // ITowerManagerListener.
    void OnNewFloorBuilt(int floorCount, engine::Vec3 lastFloorPosition, float newFloorHeight,
                         bool newFloorForbidden) override;
    // IEnemiesAttacksManagerListener.
    void OnOverheatShouldDecrease(int continuousOverheatPenalty) override;
    void OnOverheatShouldIncrease(int continuousOverheatPenalty) override;
    void OnEnemyExplodedWithDamage(engine::Vec2 position, float lostConstructionPointsPercentage,
                                   float lostSolidityPointsPercentage) override;
    void OnSolidityHarmed(float lostSolidityPointsPercentage) override;
    void OnEnemyStealing(AbstractThief* thief, float lostConstructionPointsPercentage,
                         float lostSolidityPointsPercentage, bool playDamageSound) override;
    void OnRetrievingStolenPoints(int stolenConstructionPoints, int stolenScorePoints) override;
    void OnPatrolerEnemyAttack(float lostConstructionPointsPercentage,
                               float lostSolidityPointsPercentage) override;
    void OnEnemyAttackSuccess() override;
    void OnEnemyAttackFailure() override;
    void OnEnemyAnnoyingOnBeat() override;
    void OnSoundEffectRequested(SoundEffect soundEffect, float duration) override;
    void OnSaboteurRanAway() override;
    void OnSaboteurDying(engine::Vec2 position) override;
    // IConstructionPointsHolderListener: the shield broke.
    void OnAllProtectionPointsLost() override;

    // IConstructionSiteManager: what the level session calls.
    /// shieldMaxProtectionPoints: the fever record's ShieldMaxProtectionPoints.
    void Init(const PlayableConfig& playableConfig, bool isWorkerEmpAvailable, int shieldMaxProtectionPoints,
              Difficulty difficulty, IConstructionSiteManagerListener* listener) override;
    void ShowScaffoldingAndWorkers() override;
    void StartConstruction() override;
    /// keepTowerManager: leave the tower component enabled and listened to (the end of a level).
    void StopConstruction(bool keepTowerManager) override;
    /// The step's points less the workers' penalty, never below 0.
    void AddWorkersConstructionPoints(int points) override;
    void ShowPerformanceFeedbacks(PerformanceGrade grade) override;
    void HidePerformanceFeedbacks() override;
    void OnMusicalMeasureEnd(PerformanceGrade grade) override;
    engine::Vec2 GetScaffoldingPosition() override;
    void OnBeat() override;
    void HandleSwipeStarted() override;
    void HandlePreciseSwipeInProgress(const std::vector<engine::Vec2>& points,
                                      engine::Vec2 direction) override;
    void ShowWorkerTap(Worker* worker) override;
    /// Fires the last tapped worker's EMP (the worker argument is the same one).
    void StartWorkerEMP(Worker* worker) override;
    void HandleStolenScorePoints(AbstractThief* thief, int stolenScorePoints) override;
    void OnPause() override;
    void OnResume() override;
    void OnLevelWon() override;
    void OnLevelLost() override;
    void RemoveFence() override;
    void CleanAndLeaveConstruction(std::function<void()> callback) override;
    AbstractTargetToFollow* GetLastBuiltFloorTarget() override;
    bool AreAllEnemiesDisabled() override;
    void DisableSite() override;

    // The tutorials' and the camera's other operations.
    void ShowScaffolding();
    /// Stops the scaffolding's effects and the workers (the tutorials, while they explain).
    void StopWork();
    /// The tower's top floor, or null before the first floor.
    Floor* GetLastFloorBuilt() const;
    void TurnScaffoldingHaloOnOff(bool enabled);
    void SpawnEnemy(const AbstractEnemySpawn& enemy);
    bool HasOffBeatEneny() const;
    EnemiesAttacksManager* GetEnemiesAttacksManager() const;

    /// Asks the holder for a floor (the gauge's completion of a full floor); builds it when allowed.
    virtual void BuildNewFloorIfPossible();

    // For the level scene and tests.
    TowerManager* GetTowerManager() const;
    ScaffoldingManager* GetScaffoldingManager() const;
    WorkerManager* GetWorkerManager() const;
    bool CanBuildFloors() const { return canBuildFloors; }
    bool IsEndlessMode() const { return isEndlessMode; }
    int GetRequiredPointsToBuildAFloor() const { return requiredPointsToBuildAFloor; }
    float GetGroundPosition() const { return groundPosition; }
    /// Replaces the run's session (tests).
    void SetSessionManager(ISessionManager* session) { sessionManager = session; }

protected:
    virtual void InitTowerManager(int shieldMaxProtectionPoints);
    virtual void InitConstructionSite();
    /// Adds to the holder, then queues on the gauge with the floor request as its completion.
    void AddPoints(int points);
    /// The three attack reactions' common step: gauge removal, damage face, holder, shield flash,
    /// solidity, session stats.
    void OnEnemyCausesDamage(int lostConstructionPoints, float lostSolidityPointsPercentage);
    void EnableFeverMode();

    /// Makes `tower` the site's tower: initialised with the level and the shield maximum, listened to.
    void SetupTowerManager(TowerManager* tower, int shieldMaxProtectionPoints);

    IConstructionSiteManagerListener* GetListener() const { return listener; }
    const PlayableConfig& GetPlayableConfig() const { return playableConfig; }

    bool canBuildFloors = true;
    LogManager& logManager = LogManager::Instance();

private:
    engine::Handle<WorkerManager> workerManager;
    engine::Handle<ScaffoldingManager> scaffoldingManager;
    engine::Handle<TowerManager> towerManager;
    engine::Handle<EnemiesAttacksManager> enemiesAttacksManager;
    bool isEndlessMode = false;
    PlayableConfig playableConfig;
    int requiredPointsToBuildAFloor = 0;
    float groundPosition = 0.0f;
    bool isWorkerEmpAvailable = false;
    IConstructionSiteManagerListener* listener = nullptr;
    ISessionManager* sessionManager = nullptr;
    ConstructionPointsHolder* constructionPointsHolder = nullptr;
};

} // namespace game
