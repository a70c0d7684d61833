#include "enemies/dummy/DummyManager.h"

namespace game {

void DummyManager::Init(const ExpectedEnemiesInventory& inventory, float bpm) {
    AbstractEnemyManager::Init(inventory);
    beatsPerMinute = bpm;
}

void DummyManager::SendEnemiesInWave(const EnemySpawnPointConfiguration& spawnPoint,
                                     EnemyVersion enemyVersion) {
    SendEnemy(spawnPoint, enemyVersion, nullptr, true);
}

} // namespace game
