#pragma once
// The Sniffer manager: it takes the hub's orders; its enemies are not built yet, so it sends none.

#include "enemies/managers/UnbuiltEnemyManager.h"

namespace game {

class SnifferManager : public UnbuiltEnemyManager {
public:
    std::string TAG() const override { return "SnifferManager"; }
    std::string GetEnemyConfigurationFilename() const override { return "Sniffer"; }
};

} // namespace game
