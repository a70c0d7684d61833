#pragma once
// The saboteur manager's settings ("saboteur" of the enemies' types), built with one saboteur at a time.

#include "enemies/records/common/AbstractEnemyManagerConfiguration.h"

namespace game {

class SaboteurManagerConfiguration : public AbstractEnemyManagerConfiguration {
public:
    SaboteurManagerConfiguration() = default;
};

} // namespace game
