#pragma once
// The dummy manager's settings ("dummy" of the enemies' types).

#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

namespace game {

class DummyManagerConfiguration : public AbstractEnemyManagerConfiguration {
public:
    explicit DummyManagerConfiguration(EnemyQuantityConfiguration quantity)
        : AbstractEnemyManagerConfiguration(quantity) {}
};

} // namespace game
