#include "enemies/horlobomb/HorlobombBodyMk3.h"

namespace game {

void HorlobombBodyMk3::OnCountdownStarted() {
    HorlobombBodyMk2::OnCountdownStarted();
    // Its belly is never blank: the first joke shows on its first frame.
    jokePending = true;
}

void HorlobombBodyMk3::HandleElapsedSecond(float remaining) {
    HorlobombBody::HandleElapsedSecond(remaining);
    if (previousSecondElapsed % 2 == 0)
        StartRoutine(ShowJoke());
}

} // namespace game
