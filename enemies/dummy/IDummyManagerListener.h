#pragma once
// What the dummy manager tells the hub, besides the enemies' presence.

#include "enemies/managers/IEnemyManagerListener.h"

namespace game {

class IDummyManagerListener : public IEnemyManagerListener {
public:
    virtual void OnDummyKilled() = 0;
    /// A dummy beside its worker, on each beat.
    virtual void OnDummyAnnoyingOnBeat(float lostSolidityPointsPercentage) = 0;
};

} // namespace game
