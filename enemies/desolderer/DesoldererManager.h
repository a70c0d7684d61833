#pragma once
// The Desolderer manager: it takes the hub's orders; its enemies are not built yet, so it sends none.

#include "enemies/managers/UnbuiltEnemyManager.h"

namespace game {

class DesoldererManager : public UnbuiltEnemyManager {
public:
    std::string TAG() const override { return "DesoldererManager"; }
    std::string GetEnemyConfigurationFilename() const override { return "Desolderer"; }
};

} // namespace game
