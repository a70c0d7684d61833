#pragma once
// The Zapper manager: it takes the hub's orders; its enemies are not built yet, so it sends none.

#include "enemies/managers/UnbuiltEnemyManager.h"
#include "engine/core/Vec2.h"

namespace game {

class ZapperManager : public UnbuiltEnemyManager {
public:
    std::string TAG() const override { return "ZapperManager"; }
    std::string GetEnemyConfigurationFilename() const override { return "Zapper"; }
    void UpdateMovingZapper(engine::Vec2 /*toPosition*/) {}
};

} // namespace game
