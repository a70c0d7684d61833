/*
 * Answers a spawn order with one log warning that names the kind's file and the spawn point, and
 * creates no enemy.
 */
#include "enemies/managers/UnbuiltEnemyManager.h"

namespace game {

void UnbuiltEnemyManager::PrepareEnemyAsync(
    const EnemySpawnPointConfiguration& spawnPoint, const EnemySpawnSettings& /*enemySpawnSettings*/,
    std::shared_ptr<const AbstractMkConfiguration> /*mkConfiguration*/, bool /*showAlert*/,
    std::shared_ptr<EnemiesWave> /*enemiesWave*/) {
    // The version block goes unread, so the null from this class's GetMk getters does no harm
    // here.
    logManager.LogWarning(TAG(), "No " + GetEnemyConfigurationFilename() +
                                     " can be sent yet (spawn point \"" + spawnPoint.Name + "\")");
}

} // namespace game
