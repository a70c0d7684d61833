/*
 * Makes timeline items in code instead of reading them from JSON, through one shared builder that
 * holds no state of its own.
 */
#include "enemies/records/spawns/EnemySpawnBuilder.h"

#include <string>

namespace game {

EnemySpawnBuilder& EnemySpawnBuilder::Instance() {
    static EnemySpawnBuilder instance;
    return instance;
}

EnemiesTimelineItem EnemySpawnBuilder::BuildSpawn(EnemyType enemyType, int spawnPointNumber,
                                                  EnemyVersion version) const {
    EnemiesTimelineItem item;
    item.Type = enemyType;
    item.Version = version;
    // The number is not padded: 3 gives "spawn3".
    item.SpawnPointName = "spawn" + std::to_string(spawnPointNumber);
    item.TimeInSeconds = 0;
    return item;
}

} // namespace game
