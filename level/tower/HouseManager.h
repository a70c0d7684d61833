#pragma once
// The level's own tower, built floor by floor from the level description: every timed level, and
// the endless levels whose tower object carries one.

#include "level/tower/TowerManager.h"

namespace game {

class HouseManager : public TowerManager {
public:
    std::string TAG() const override { return "HouseManager"; }

    /// The base Init, keeping the description's tower.
    void Init(const PlayableConfig& playableConfig, float groundPosition,
              int shieldMaxProtectionPoints) override;

    const TowerDescription& GetTowerDescription() const { return towerDescription; }

protected:
    /// The tower description's floor at that index; none past its floors.
    std::optional<FloorDescription> GetFloorToBuildDescription(int index) override;

    TowerDescription towerDescription;
};

} // namespace game
