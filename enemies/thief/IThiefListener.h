#pragma once
// What a thief tells its manager, besides its presence.

#include "enemies/managers/IEnemyListener.h"

namespace game {

class AbstractThief;

class IThiefListener : public IEnemyListener {
public:
    virtual void OnThiefAttackingOnBeat(AbstractThief* thief, float lostConstructionPointsPercentage,
                                        float lostSolidityPointsPercentage) = 0;
    virtual void OnThiefWillBeDestroyedByPlayer(AbstractThief* thief) = 0;
    virtual void OnThiefEscaped(AbstractThief* thief) = 0;
};

} // namespace game
