#pragma once
// Base of anything the level camera (and the horlobomb) can follow: the tower's floors and the
// scaffolding say where a follower should go.

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace game {

class AbstractTargetToFollow : public engine::Component {
public:
    /// World position a follower should move to.
    engine::Vec3 TargetPositionForFollower() const { return targetPositionForFollower; }

protected:
    void SetTargetPositionForFollower(engine::Vec3 position) { targetPositionForFollower = position; }

private:
    engine::Vec3 targetPositionForFollower;
};

} // namespace game
