#pragma once
// Anything the finger-tap trigger can hit (the enemies and the workers): the finger's trigger tells
// the target on the object of the collider it entered.

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class AbstractFingerTapTarget : public engine::Component {
public:
    /// The collider taps reach this target through: the component's own 2D collider by default.
    virtual engine::Collider2D* GetFingerTapTargetCollider();
    /// A tap touched this target.
    virtual void OnFingerTap() = 0;
};

} // namespace game
