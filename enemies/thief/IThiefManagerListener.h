#pragma once
// What the thief manager tells the hub, besides the enemies' presence.

#include "enemies/managers/IEnemyManagerListener.h"

namespace game {

class AbstractThief;

class IThiefManagerListener : public IEnemyManagerListener {
public:
    virtual void OnThiefAttackingOnBeat(AbstractThief* thief, float lostConstructionPointsPercentage,
                                        float lostSolidityPointsPercentage) = 0;
    virtual void OnThiefWillBeDestroyedByPlayer(AbstractThief* thief) = 0;
    virtual void OnThiefEscaped(AbstractThief* thief) = 0;
};

} // namespace game
