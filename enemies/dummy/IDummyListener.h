#pragma once
// What a dummy tells its manager, besides its presence.

#include "enemies/managers/IEnemyListener.h"

namespace game {

class AbstractDummy;

class IDummyListener : public IEnemyListener {
public:
    /// A dummy beside its worker, on a beat: it takes this share of solidity.
    virtual void IsDummyAnnoyingOnBeat(float lostSolidityPointsPercentage) = 0;
    virtual void OnDummyRemoved(AbstractDummy* dummy) = 0;
    virtual void OnDummyReachedTarget(AbstractDummy* dummy) = 0;
};

} // namespace game
