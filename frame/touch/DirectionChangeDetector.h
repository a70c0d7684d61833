#pragma once
// Watches its object's world position every frame and tells its listener when the object turns:
// a direction is taken once the object is 0.05 world units past the reference point, which moves
// only when such a step is taken. The first movement reports a change from NONE.

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "frame/records/HorizontalDirection.h"
#include "frame/records/VerticalDirection.h"
#include "frame/touch/IDirectionChangeListener.h"

namespace game {

class DirectionChangeDetector : public engine::Component {
public:
    /// World units the object must move past the reference before a direction is taken.
    static constexpr float DIRECTION_THRESHOLD = 0.05f;

    /// Set by the owner; may be null. Must outlive the detector or be cleared first.
    IDirectionChangeListener* Listener = nullptr;

    void OnUpdate() override;

    HorizontalDirection horizontalDirection() const { return horizontalDirection_; }
    VerticalDirection verticalDirection() const { return verticalDirection_; }

private:
    engine::Vec2 previousPosition_;
    HorizontalDirection horizontalDirection_ = HorizontalDirection::NONE;
    HorizontalDirection previousHorizontalDirection_ = HorizontalDirection::NONE;
    VerticalDirection verticalDirection_ = VerticalDirection::NONE;
    VerticalDirection previousVerticalDirection_ = VerticalDirection::NONE;
};

} // namespace game
