/*
 * Looks up the gap after the last enemy sent: gaps {4, 2} give 4 after one, 2 after two, -1 after
 * three.
 */
#include "enemies/records/spawns/EnemiesWave.h"

namespace game {

int EnemiesWave::GetBeatsCountBeforeNextEnemy() const {
    if (NumberOfEnemiesSentInWave == 0)
        return 0;
    const auto index = static_cast<size_t>(NumberOfEnemiesSentInWave - 1);
    if (index >= configuration.beatsBetweenEnemies.size())
        return -1;
    return configuration.beatsBetweenEnemies[index];
}

} // namespace game
