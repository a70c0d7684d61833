#pragma once
// A turn of an object about z by a given angle, added to whatever rotation it has, step by step:
// two turns running at once on the same object (a hide started during a show) add up, so every
// turn is undone exactly by the opposite one.

#include "engine/tween/Ease.h"

#include <memory>

namespace engine {
class Transform;
class Tweener;
} // namespace engine

namespace game {

class AdditiveRotation {
public:
    /// Turns by `degrees` over `duration` seconds; linked to the object, so it dies with it.
    static std::shared_ptr<engine::Tweener> Turn(engine::Transform& transform, float degrees, float duration,
                                                 engine::Ease ease);
};

} // namespace game
