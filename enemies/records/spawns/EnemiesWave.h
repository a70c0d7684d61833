#pragma once
// The progress of one wave over its SpawnConfiguration.

#include "enemies/records/spawns/SpawnConfiguration.h"

namespace game {

class EnemiesWave {
public:
    explicit EnemiesWave(SpawnConfiguration configuration) : configuration(std::move(configuration)) {}

    int NumberOfEnemiesSentInWave = 0;

    int NumberOfEnemies() const { return configuration.numberOfEnemies; }
    /// At least as many sent as the wave holds.
    bool IsFull() const { return NumberOfEnemiesSentInWave >= configuration.numberOfEnemies; }
    void AddEnemy() { ++NumberOfEnemiesSentInWave; }
    /// 0 before the first enemy, then the gap after the last one sent; -1 when the list has no such
    /// entry (the sender stops there).
    int GetBeatsCountBeforeNextEnemy() const;

private:
    SpawnConfiguration configuration;
};

} // namespace game
