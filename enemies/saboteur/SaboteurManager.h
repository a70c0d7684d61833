#pragma once
// The Saboteur manager: it takes the hub's orders; its enemies are not built yet, so it sends none.

#include "enemies/managers/UnbuiltEnemyManager.h"
#include "frame/records/Difficulty.h"

namespace game {

class SaboteurManager : public UnbuiltEnemyManager {
public:
    std::string TAG() const override { return "SaboteurManager"; }
    std::string GetEnemyConfigurationFilename() const override { return "Saboteur"; }

    void Init(const ExpectedEnemiesInventory& inventory, float beatsPerMinute, Difficulty difficulty);
    void OnTowerBuilt() {}
    void OnLevelWon() {}
    void OnLevelLost() {}

private:
    float beatsPerMinute = 0.0f;
    Difficulty difficulty = Difficulty::None;
};

} // namespace game
