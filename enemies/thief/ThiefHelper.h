#pragma once
// The geometry of a thief's flight: the rectangle it circles around the scaffolding and its escape
// points, in world units.

#include "enemies/records/spawns/EnemySpawnSettings.h"
#include "engine/core/Vec2.h"

#include <memory>

namespace engine {
class Transform;
class Tweener;
} // namespace engine

namespace game {

class ThiefHelper {
public:
    static constexpr float HORIZONTAL_OFFSET = 2.5f;
    static constexpr float VERTICAL_OFFSET = 0.7f;
    /// The escape's first step: this far beside and above the target.
    static constexpr float ESCAPE_HORIZONTAL_OFFSET = 1.25f;
    static constexpr float ESCAPE_VERTICAL_OFFSET = 3.0f;
    /// Viewport height of the escape's end, above the screen.
    static constexpr float FINAL_ESCAPE_VIEWPORT_Y = 1.5f;

    static ThiefHelper& Instance();

    /// The corner nearest to the spawn point's world position; top right, top left, bottom left,
    /// bottom right win ties in that order.
    engine::Vec2 GetStartAttackPoint(const EnemySpawnSettings& enemySpawnSettings, engine::Vec2 target) const;
    engine::Vec2 GetTargetTopRightPoint(engine::Vec2 target) const;
    engine::Vec2 GetTargetTopLeftPoint(engine::Vec2 target) const;
    engine::Vec2 GetTargetBottomLeftPoint(engine::Vec2 target) const;
    engine::Vec2 GetTargetBottomRightPoint(engine::Vec2 target) const;
    bool IsGoingToAttackTopRightSide(engine::Vec2 point, engine::Vec2 target) const;
    bool IsGoingToAttackTopLeftSide(engine::Vec2 point, engine::Vec2 target) const;
    bool IsGoingToAttackBottomRightSide(engine::Vec2 point, engine::Vec2 target) const;
    bool IsGoingToAttackBottomLeftSide(engine::Vec2 point, engine::Vec2 target) const;
    /// The nearer of the two candidates, the left one winning a tie.
    engine::Vec2 GetEscapeFirstStepPoint(engine::Vec2 current, engine::Vec2 target) const;
    engine::Vec2 GetEscapeFirstStepLeftPoint(engine::Vec2 target) const;
    engine::Vec2 GetEscapeFirstStepRightPoint(engine::Vec2 target) const;
    /// Straight up from the current position to above the screen.
    engine::Vec2 GetFinalEscapePoint(engine::Vec2 current) const;
    /// A linear, speed-based leg to the point, turned along the way.
    std::shared_ptr<engine::Tweener> GetAttackStepTweener(engine::Transform& transform,
                                                          engine::Vec2 nextPoint, float speed,
                                                          float timeScale) const;
};

} // namespace game
