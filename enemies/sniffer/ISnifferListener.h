#pragma once
// What a sniffer tells its manager, besides its presence.

#include "enemies/managers/IEnemyListener.h"
#include "engine/core/Vec2.h"

namespace game {

class AbstractSniffer;

class ISnifferListener : public IEnemyListener {
public:
    /// It fell on something at `position` (the other object's), taking these shares of the site.
    virtual void OnSnifferCrashed(AbstractSniffer* sniffer, engine::Vec2 position,
                                  float lostConstructionPointsPercentage,
                                  float lostSolidityPointsPercentage) = 0;
    virtual void OnSnifferDead(AbstractSniffer* sniffer) = 0;
};

} // namespace game
