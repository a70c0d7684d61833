#pragma once
// Moves a decor object back and forth as its animation record says: out by a distance along one
// axis and, on a round trip, back to where it started, for as long as it lives; it may be mirrored
// (and turned) at each start and return.

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"
#include "frame/records/LevelDecorAnimation.h"

#include <memory>
#include <optional>

namespace engine {
class Tweener;
}

namespace game {

class AnimatedItem : public engine::Component {
public:
    static constexpr const char* TAG = "AnimatedItem";

    /// The movement; without one the item stays where it is.
    std::optional<LevelDecorAnimation> Animation;
    /// Degrees about the forward axis taken at each flip (0: the rotation is left alone).
    float ZRotation = 0.0f;

    /// Remembers where the item starts, then starts the movement.
    void OnStart() override;

    /// Looks the record's ease up by name and moves (an unknown ease is logged, nothing moves).
    void StartAnimation();
    /// The move out from the current position.
    void Move(engine::Ease ease);
    /// Mirrors the item (and turns it to ZRotation, or its opposite on the way back).
    void Flip(bool returnWay);

    /// The move out, kept after it ends so that a round trip can play it again.
    const std::shared_ptr<engine::Tweener>& tween() const { return tween_; }
    engine::Vec2 initialPosition() const { return initialPosition_; }

private:
    void OnTargetReached(engine::Ease ease);

    std::shared_ptr<engine::Tweener> tween_;
    std::shared_ptr<engine::Tweener> returnTween;
    engine::Vec2 initialPosition_;
};

} // namespace game
