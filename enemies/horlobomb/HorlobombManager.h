#pragma once
// The Horlobomb manager: it takes the hub's orders; its enemies are not built yet, so it sends none.

#include "enemies/managers/UnbuiltEnemyManager.h"
#include "engine/core/Vec2.h"

namespace game {

class HorlobombManager : public UnbuiltEnemyManager {
public:
    std::string TAG() const override { return "HorlobombManager"; }
    std::string GetEnemyConfigurationFilename() const override { return "Horlobomb"; }
    void UpdateMovingHorlobomb(engine::Vec2 /*toPosition*/) {}
};

} // namespace game
