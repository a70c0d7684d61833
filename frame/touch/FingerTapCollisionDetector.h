#pragma once
// Sits on the finger's tap trigger object (a circle trigger): whatever tap target the trigger enters
// gets the tap, and a damageable one that a tap hurts first shows its mark where it was hit.
// TapAt puts the trigger under a screen position for one physics step; the tap recorder calls it one
// physics step after it noticed the tap, so the target hears of it the step after that.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"

namespace engine {
class Collider2D;
}

namespace game {

class FingerTapCollisionDetector : public engine::Component {
public:
    /// Direction of the swipe mark a tap leaves.
    static constexpr engine::Vec2 TAP_SWIPE_DIRECTION{1.0f, 1.0f};

    /// Activates the object, moves it to the world point under the screen position and enables its
    /// trigger until the next physics step has run.
    void TapAt(engine::Vec2 screenPosition);

    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    engine::Routine DisableAfterPhysicsStep();

    engine::RoutineHandle pulse_;
};

} // namespace game
