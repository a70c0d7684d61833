#pragma once
// The desolderer manager's settings ("desolderer" of the enemies' types).

#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

namespace game {

class DesoldererManagerConfiguration : public AbstractEnemyManagerConfiguration {
public:
    explicit DesoldererManagerConfiguration(EnemyQuantityConfiguration quantity)
        : AbstractEnemyManagerConfiguration(quantity) {}
};

} // namespace game
