#pragma once
// What the level controller hears from the in-game controls besides the session's calls: the end of
// the metronome training, the lost-level filter being in place, and the overheat reaching its maximum.

#include "level/interfaces/IControlsListener.h"

namespace game {

class IInGameControlsListener : public IControlsListener {
public:
    virtual void OnTrainingFinished() = 0;
    virtual void OnReadyToShowScore() = 0;
    virtual void OnMaximumOverheatReached() = 0;
};

} // namespace game
