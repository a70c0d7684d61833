#pragma once
// The sniffer manager's settings ("sniffer" of the enemies' types).

#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

namespace game {

class SnifferManagerConfiguration : public AbstractEnemyManagerConfiguration {
public:
    explicit SnifferManagerConfiguration(EnemyQuantityConfiguration quantity)
        : AbstractEnemyManagerConfiguration(quantity) {}
};

} // namespace game
