#include "frame/fx/AdditiveRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace game {

std::shared_ptr<engine::Tweener> AdditiveRotation::Turn(engine::Transform& transform, float degrees,
                                                        float duration, engine::Ease ease) {
    engine::Transform* t = &transform;
    auto applied = std::make_shared<float>(0.0f);
    // Angles add up along the hierarchy here, so a turn about the world z axis and one about the
    // local z axis are the same change of the local angle.
    auto tween = engine::Tweens::Float(0.0f, degrees, duration, [t, applied](float value) {
        engine::Vec3 e = t->localEulerAngles();
        e.z += value - *applied;
        *applied = value;
        t->SetLocalEulerAngles(e);
    });
    tween->SetEase(ease);
    tween->SetTarget(&transform.gameObject());
    return tween;
}

} // namespace game
