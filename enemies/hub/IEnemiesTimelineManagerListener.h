#pragma once
// Hears the enemy timeline: an order is due and its spawn point exists. The hub implements it.

#include "enemies/records/common/EnemyType.h"
#include "enemies/records/common/EnemyVersion.h"
#include "enemies/records/spawns/EnemySpawnPointConfiguration.h"

namespace game {

class IEnemiesTimelineManagerListener {
public:
    virtual ~IEnemiesTimelineManagerListener() = default;
    virtual void OnEnemyShouldAppear(const EnemySpawnPointConfiguration& spawnPoint, EnemyType enemyType,
                                     EnemyVersion enemyVersion) = 0;
};

} // namespace game
