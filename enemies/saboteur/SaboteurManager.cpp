#include "enemies/saboteur/SaboteurManager.h"

namespace game {

void SaboteurManager::Init(const ExpectedEnemiesInventory& inventory, float bpm, Difficulty levelDifficulty) {
    AbstractEnemyManager::Init(inventory);
    beatsPerMinute = bpm;
    difficulty = levelDifficulty;
}

} // namespace game
