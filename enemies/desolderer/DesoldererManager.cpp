/*
 * Takes desolderers from the pools of the three versions, sets each one up in the pool's callback
 * and passes their attacks and removals on to the hub. Init stores one shared configuration that
 * the callback hands to each desolderer, so it has to run before the first PrepareEnemyAsync. A
 * hub that is not an IDesoldererManagerListener hears nothing of either event.
 */
#include "enemies/desolderer/DesoldererManager.h"

#include "enemies/desolderer/AbstractDesolderer.h"
#include "enemies/desolderer/IDesoldererManagerListener.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/records/JsonResourceLoader.h"

namespace game {

DesoldererManager::DesoldererManager() : AbstractKindEnemyManager(MK1_TEMPLATE, MK2_TEMPLATE, MK3_TEMPLATE) {}

void DesoldererManager::Init(const ExpectedEnemiesInventory& inventory) {
    AbstractEnemyManager::Init(inventory);
    configuration = std::make_shared<const DesoldererConfiguration>(
        JsonResourceLoader::Instance().GetDesoldererConfiguration<DesoldererConfiguration>(*this));
}

void DesoldererManager::PrepareEnemyAsync(const EnemySpawnPointConfiguration& spawnPoint,
                                          const EnemySpawnSettings& enemySpawnSettings,
                                          std::shared_ptr<const AbstractMkConfiguration> mkConfiguration,
                                          bool showAlert, std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    // Without an Mk configuration nothing is asked of a pool, and the call ends before the log
    // line.
    if (!mkConfiguration)
        return;
    logManager.LogInfo(TAG(), "Sending desolderer ");
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
    // The callback keeps a handle instead of this: if the manager is destroyed before the instance
    // arrives, Get gives null and the setup is skipped.
    engine::Handle<DesoldererManager> self(this);
    PrepareFromPool(
        *mkConfiguration, camera != nullptr ? &camera->transform() : &transform(), spawnPoint, spawn,
        showAlert,
        [self, spawn, enemySpawnSettings, mkConfiguration](engine::GameObject& instance) -> AbstractEnemy* {
            auto* desolderer = instance.GetComponentInChildren<AbstractDesolderer>(true);
            DesoldererManager* manager = self.Get();
            if (desolderer != nullptr && manager != nullptr) {
                desolderer->Init(GetOrigin(spawn), enemySpawnSettings.PointName(), manager->configuration,
                                 mkConfiguration, manager);
                // The number is read before it grows: the first desolderer gets 0, the second 1.
                // It counts only those set up here, and Init does not reset it.
                desolderer->DrawingDepth().SetOccurrence(manager->sentCount++);
            }
            return desolderer;
        });
}

void DesoldererManager::OnDesoldererAttack(float lostConstructionPointsPercentage,
                                           float lostSolidityPointsPercentage) {
    if (IDesoldererManagerListener* hub = ListenerAs<IDesoldererManagerListener>())
        hub->OnDesoldererAttack(lostConstructionPointsPercentage, lostSolidityPointsPercentage);
}

void DesoldererManager::OnDesoldererRemoved(AbstractDesolderer* desolderer) {
    // The manager lets go of the desolderer before the hub hears of the kill.
    RemoveEnemy(desolderer);
    if (IDesoldererManagerListener* hub = ListenerAs<IDesoldererManagerListener>())
        hub->OnDesoldererKilled();
}

void DesoldererManager::OnEnemySwiped(AbstractEnemy* enemy, engine::Vec2 /*orientedVector*/) {
    if (enemy != nullptr)
        enemy->PlayWrongInteractionSoundFx();
}

} // namespace game
