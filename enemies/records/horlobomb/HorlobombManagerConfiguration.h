#pragma once
// The horlobomb manager's settings ("horlobomb" of the enemies' types).

#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

namespace game {

class HorlobombManagerConfiguration : public AbstractEnemyManagerConfiguration {
public:
    explicit HorlobombManagerConfiguration(EnemyQuantityConfiguration quantity)
        : AbstractEnemyManagerConfiguration(quantity) {}
};

} // namespace game
