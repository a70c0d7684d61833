/*
 * Adapts the construction site to the two narrative tutorials by overriding the steps that differ.
 * Its own Init records the tutorial type and the listener, then hands over to the base Init; the
 * type later decides which tower component is added and whether two floors are raised at the
 * start. The three enemy reports go to the learning listener as training results and stop there,
 * without running the base class's handling.
 */
#include "level/site/LearningConstructionSiteManager.h"

#include "engine/core/GameObject.h"
#include "level/site/ILearningConstructionSiteManagerListener.h"
#include "level/tower/GhostedHouseManager.h"
#include "level/tower/PrebuiltHouseManager.h"

namespace game {

void LearningConstructionSiteManager::Init(Type tutorialType, const PlayableConfig& config,
                                           bool isWorkerEmpAvailable, int shieldMaxProtectionPoints,
                                           Difficulty difficulty,
                                           ILearningConstructionSiteManagerListener* listener) {
    // Both are stored before the base Init because the overridden set-up steps branch on the type,
    // and its default, GHOSTED, would pick the ghosted tower for a PREBUILT tutorial.
    type = tutorialType;
    learningListener = listener;
    if (type == Type::PREBUILT)
        canBuildFloors = false;
    ConstructionSiteManager::Init(config, isWorkerEmpAvailable, shieldMaxProtectionPoints, difficulty,
                                  listener);
}

void LearningConstructionSiteManager::InitTowerManager(int shieldMaxProtectionPoints) {
    engine::GameObject* towerObject = TowerGameObject.Get();
    if (towerObject == nullptr) {
        logManager.LogError(TAG, "The site has no tower object");
        return;
    }
    TowerManager* tower = nullptr;
    if (type == Type::GHOSTED)
        tower = towerObject->AddComponent<GhostedHouseManager>();
    else
        tower = towerObject->AddComponent<PrebuiltHouseManager>();
    SetupTowerManager(tower, shieldMaxProtectionPoints);
}

void LearningConstructionSiteManager::InitConstructionSite() {
    ConstructionSiteManager::InitConstructionSite();
    if (type != Type::PREBUILT)
        return;
    ShowScaffoldingAndWorkers();
    // Each prebuilt floor reports itself built, so the scaffolding climbs with them.
    if (auto* tower = dynamic_cast<PrebuiltHouseManager*>(GetTowerManager()))
        tower->BuildTwoFloors();
    // Starts the gauge at half a floor, rounded down by the integer division: 25 required points
    // give 12.
    AddWorkersConstructionPoints(GetRequiredPointsToBuildAFloor() / 2);
}

void LearningConstructionSiteManager::BuildNewFloorIfPossible() {
    ConstructionSiteManager::BuildNewFloorIfPossible();
}

void LearningConstructionSiteManager::OnNewFloorBuilt(int floorCount, engine::Vec3 lastFloorPosition,
                                                      float newFloorHeight, bool newFloorForbidden) {
    // A forbidden floor is dropped here, so none of the base class's reaction to a new floor runs
    // for it.
    if (newFloorForbidden)
        return;
    ConstructionSiteManager::OnNewFloorBuilt(floorCount, lastFloorPosition, newFloorHeight,
                                             newFloorForbidden);
}

// The enemy's success is the trainee's failure, hence the crossed names here and in
// OnEnemyAttackFailure.
void LearningConstructionSiteManager::OnEnemyAttackSuccess() {
    if (learningListener != nullptr)
        learningListener->OnEnemyTrainingFailure();
}

void LearningConstructionSiteManager::OnEnemyAttackFailure() {
    if (learningListener != nullptr)
        learningListener->OnEnemyTrainingSuccess();
}

void LearningConstructionSiteManager::OnEnemyAnnoyingOnBeat() {
    if (learningListener != nullptr)
        learningListener->OnEnemyStillNotKilled();
}

} // namespace game
