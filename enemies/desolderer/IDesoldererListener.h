#pragma once
// What a desolderer tells its manager, besides its presence.

#include "enemies/managers/IEnemyListener.h"

namespace game {

class AbstractDesolderer;

class IDesoldererListener : public IEnemyListener {
public:
    virtual void OnDesoldererAttack(float lostConstructionPointsPercentage,
                                    float lostSolidityPointsPercentage) = 0;
    virtual void OnDesoldererRemoved(AbstractDesolderer* desolderer) = 0;
};

} // namespace game
