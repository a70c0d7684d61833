#pragma once
// The thief manager's settings ("thief" of the enemies' types).

#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

namespace game {

class ThiefManagerConfiguration : public AbstractEnemyManagerConfiguration {
public:
    explicit ThiefManagerConfiguration(EnemyQuantityConfiguration quantity)
        : AbstractEnemyManagerConfiguration(quantity) {}
};

} // namespace game
