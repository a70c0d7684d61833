#pragma once
// What a horlobomb tells its manager when its blast is over.

#include "enemies/managers/IEnemyListener.h"
#include "engine/core/Vec2.h"

namespace game {

class Horlobomb;

class IHorlobombListener : public IEnemyListener {
public:
    /// position: world position of the blast; causesDamages: it reached the scaffolding.
    virtual void OnHorlobombExploded(Horlobomb* horlobomb, engine::Vec2 position, bool causesDamages,
                                     float constructionPointsPercentage, float solidityPointsPercentage) = 0;
};

} // namespace game
