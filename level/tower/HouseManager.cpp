/*
 * Feeds the floor building of the base class from the level's own tower in order, so the draw from
 * earned towers is never reached.
 */
#include "level/tower/HouseManager.h"

namespace game {

void HouseManager::Init(const PlayableConfig& playableConfig, float groundPosition,
                        int shieldMaxProtectionPoints) {
    TowerManager::Init(playableConfig, groundPosition, shieldMaxProtectionPoints);
    // Must follow the base Init, which fills the level description copied here.
    towerDescription = LevelTowerDescription();
}

std::optional<FloorDescription> HouseManager::GetFloorToBuildDescription(int index) {
    if (index < 0 || index >= static_cast<int>(towerDescription.Floors.size()))
        return std::nullopt;
    return towerDescription.Floors[static_cast<size_t>(index)];
}

} // namespace game
