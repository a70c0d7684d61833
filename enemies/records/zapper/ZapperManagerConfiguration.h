#pragma once
// The zapper manager's settings ("zapper" of the enemies' types).

#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

namespace game {

class ZapperManagerConfiguration : public AbstractEnemyManagerConfiguration {
public:
    explicit ZapperManagerConfiguration(EnemyQuantityConfiguration quantity)
        : AbstractEnemyManagerConfiguration(quantity) {}
};

} // namespace game
