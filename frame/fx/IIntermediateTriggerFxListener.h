#pragma once
// An effect listener that also hears the intermediate cue of an effect's animation (the floor
// flash, the fever banner, the saboteur's electrocution, the horlobomb's explosion).

#include "frame/fx/IFxListener.h"

namespace game {

class IIntermediateTriggerFxListener : public IFxListener {
public:
    virtual void OnFxFirstTriggerReached(AbstractFx* fx) = 0;
};

} // namespace game
