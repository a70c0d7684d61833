#pragma once
// What the zapper manager tells the hub, besides the enemies' presence.

#include "enemies/managers/IEnemyManagerListener.h"

namespace game {

class IZapperManagerListener : public IEnemyManagerListener {
public:
    virtual void OnZapperAttack(float lostConstructionPointsPercentage,
                                float lostSolidityPointsPercentage) = 0;
    virtual void OnZapperKilled() = 0;
};

} // namespace game
