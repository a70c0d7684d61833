#pragma once
// Told when a zapper's attack detector touches the site, with the world point to shoot at.

#include "engine/core/Vec2.h"

namespace game {

class IZapperAttackDetectorListener {
public:
    virtual ~IZapperAttackDetectorListener() = default;
    virtual void OnShouldAttack(engine::Vec2 targetPosition) = 0;
};

} // namespace game
