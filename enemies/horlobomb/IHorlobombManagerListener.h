#pragma once
// What the horlobomb manager tells the hub, besides the enemies' presence.

#include "enemies/managers/IEnemyManagerListener.h"
#include "engine/core/Vec2.h"

namespace game {

class IHorlobombManagerListener : public IEnemyManagerListener {
public:
    virtual void OnHorlobombExplodedWithDamage(engine::Vec2 position, float lostConstructionPointsPercentage,
                                               float lostSolidityPointsPercentage) = 0;
    virtual void OnHorlobombExplodedWithNoDamage() = 0;
};

} // namespace game
