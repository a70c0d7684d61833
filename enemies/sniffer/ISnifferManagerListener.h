#pragma once
// What the sniffer manager tells the hub, besides the enemies' presence.

#include "enemies/managers/IEnemyManagerListener.h"
#include "engine/core/Vec2.h"

namespace game {

class ISnifferManagerListener : public IEnemyManagerListener {
public:
    virtual void OnSnifferCrashed(engine::Vec2 position, float lostConstructionPointsPercentage,
                                  float lostSolidityPointsPercentage) = 0;
    virtual void OnSnifferKilled() = 0;
};

} // namespace game
