#pragma once
// What the desolderer manager tells the hub, besides the enemies' presence.

#include "enemies/managers/IEnemyManagerListener.h"

namespace game {

class IDesoldererManagerListener : public IEnemyManagerListener {
public:
    virtual void OnDesoldererAttack(float lostConstructionPointsPercentage,
                                    float lostSolidityPointsPercentage) = 0;
    virtual void OnDesoldererKilled() = 0;
};

} // namespace game
