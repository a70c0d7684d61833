/*
 * Stops a running tween; the null test lets callers pass a pointer they never filled.
 */
#include "frame/fx/TweenHelper.h"

#include "engine/tween/Tween.h"

namespace game {

void TweenHelper::KillTweenIfPlaying(const std::shared_ptr<engine::Tween>& tween) {
    if (tween != nullptr && tween->IsPlaying())
        tween->Kill(false);
}

} // namespace game
