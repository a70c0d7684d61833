#pragma once
// Builds the spawn orders of the enemy tutorials: spawn point "spawn" + number, due at second 0.

#include "enemies/records/spawns/EnemiesTimelineItem.h"

namespace game {

class EnemySpawnBuilder {
public:
    static constexpr const char* TAG = "EnemySpawnBuilder";

    static EnemySpawnBuilder& Instance();

    EnemiesTimelineItem BuildSpawn(EnemyType enemyType, int spawnPointNumber, EnemyVersion version) const;
};

} // namespace game
