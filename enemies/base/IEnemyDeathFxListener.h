#pragma once
// Hears a death effect's explosion frame, besides its end.

#include "frame/fx/IFxListener.h"

namespace game {

class AbstractFx;

class IEnemyDeathFxListener : public IFxListener {
public:
    virtual void OnEnemyExploded(AbstractFx* fx) = 0;
};

} // namespace game
