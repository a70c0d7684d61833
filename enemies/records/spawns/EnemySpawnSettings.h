#pragma once
// An immutable copy of the spawn point an enemy was sent from.

#include "enemies/records/spawns/EnemySpawnPointConfiguration.h"
#include "engine/core/Vec2.h"

#include <string>

namespace game {

class EnemySpawnSettings {
public:
    explicit EnemySpawnSettings(const EnemySpawnPointConfiguration& spawnPoint)
        : pointName(spawnPoint.Name), coordinates(spawnPoint.Coordinates) {}

    const std::string& PointName() const { return pointName; }
    /// Viewport units of the main camera.
    engine::Vec2 Coordinates() const { return coordinates; }
    /// The world position of the coordinates on the main camera.
    engine::Vec2 GetSpawnPosition() const;

private:
    std::string pointName;
    engine::Vec2 coordinates;
};

} // namespace game
