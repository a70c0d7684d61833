#pragma once
// What a zapper tells its manager: a ball that reached the site, and its death.

#include "enemies/managers/IEnemyListener.h"

namespace game {

class Zapper;

class IZapperListener : public IEnemyListener {
public:
    virtual void OnZapperAttack(float lostConstructionPointsPercentage,
                                float lostSolidityPointsPercentage) = 0;
    virtual void OnZapperDead(Zapper* zapper) = 0;
};

} // namespace game
