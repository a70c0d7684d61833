/*
 * Builds one half of a breath and leaves chaining the halves to the caller. Both ends are measured
 * from the resting scale, so with 1.0 they stay 0.95 and 1.05.
 */
#include "enemies/dummy/DummyBreath.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace game {

std::shared_ptr<engine::Tweener> DummyBreath::Half(engine::Transform& transform, float initialScaleY,
                                                   bool in) {
    const float to = in ? initialScaleY - BreatheMagnitude : initialScaleY + BreatheMagnitude;
    auto tween = engine::Tweens::ScaleY(transform, to, static_cast<float>(BreatheInDuration));
    tween->SetEase(engine::Ease::InOutCubic);
    return tween;
}

} // namespace game
