/*
 * Works out the points a thief flies through around its target and builds the tween for one leg
 * between them. An attack starts at the corner that GetStartAttackPoint picks from the spawn
 * position; the IsGoingToAttack methods then tell which corner a point is by rebuilding it from
 * the target. An escape goes first to the nearer of two points above the target, then over the top
 * of the screen. The shared instance keeps no state, so results depend on the arguments and, for
 * the final escape, on the camera.
 */
#include "enemies/thief/ThiefHelper.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/ViewportUtils.h"

#include <cmath>

namespace game {

namespace {
// Leaves out the square root, since callers only compare distances with each other.
float DistanceSquared(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

ThiefHelper& ThiefHelper::Instance() {
    static ThiefHelper instance;
    return instance;
}

engine::Vec2 ThiefHelper::GetStartAttackPoint(const EnemySpawnSettings& enemySpawnSettings,
                                              engine::Vec2 target) const {
    const engine::Vec2 spawn = enemySpawnSettings.GetSpawnPosition();
    const engine::Vec2 corners[4] = {GetTargetTopRightPoint(target), GetTargetTopLeftPoint(target),
                                     GetTargetBottomLeftPoint(target), GetTargetBottomRightPoint(target)};
    engine::Vec2 best = corners[0];
    float bestDistance = DistanceSquared(spawn, best);
    // With the target at (0, 0) and a spawn at (5, 3), top right (2.5, 0.7) scores 6.25 + 5.29 =
    // 11.54 and top left 61.54, so top right stays. The strict comparison keeps the earlier corner
    // on a tie.
    for (int i = 1; i < 4; ++i) {
        const float d = DistanceSquared(spawn, corners[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = corners[i];
        }
    }
    return best;
}

engine::Vec2 ThiefHelper::GetTargetTopRightPoint(engine::Vec2 t) const {
    return {t.x + HORIZONTAL_OFFSET, t.y + VERTICAL_OFFSET};
}
engine::Vec2 ThiefHelper::GetTargetTopLeftPoint(engine::Vec2 t) const {
    return {t.x - HORIZONTAL_OFFSET, t.y + VERTICAL_OFFSET};
}
engine::Vec2 ThiefHelper::GetTargetBottomLeftPoint(engine::Vec2 t) const {
    return {t.x - HORIZONTAL_OFFSET, t.y - VERTICAL_OFFSET};
}
engine::Vec2 ThiefHelper::GetTargetBottomRightPoint(engine::Vec2 t) const {
    return {t.x + HORIZONTAL_OFFSET, t.y - VERTICAL_OFFSET};
}

// The exact float comparison holds when p came from the matching corner method with the same t;
// once the target has moved, an old point no longer matches.
bool ThiefHelper::IsGoingToAttackTopRightSide(engine::Vec2 p, engine::Vec2 t) const {
    const engine::Vec2 c = GetTargetTopRightPoint(t);
    return p.x == c.x && p.y == c.y;
}
bool ThiefHelper::IsGoingToAttackTopLeftSide(engine::Vec2 p, engine::Vec2 t) const {
    const engine::Vec2 c = GetTargetTopLeftPoint(t);
    return p.x == c.x && p.y == c.y;
}
bool ThiefHelper::IsGoingToAttackBottomRightSide(engine::Vec2 p, engine::Vec2 t) const {
    const engine::Vec2 c = GetTargetBottomRightPoint(t);
    return p.x == c.x && p.y == c.y;
}
bool ThiefHelper::IsGoingToAttackBottomLeftSide(engine::Vec2 p, engine::Vec2 t) const {
    const engine::Vec2 c = GetTargetBottomLeftPoint(t);
    return p.x == c.x && p.y == c.y;
}

engine::Vec2 ThiefHelper::GetEscapeFirstStepLeftPoint(engine::Vec2 t) const {
    return {t.x - ESCAPE_HORIZONTAL_OFFSET, t.y + ESCAPE_VERTICAL_OFFSET};
}
engine::Vec2 ThiefHelper::GetEscapeFirstStepRightPoint(engine::Vec2 t) const {
    return {t.x + ESCAPE_HORIZONTAL_OFFSET, t.y + ESCAPE_VERTICAL_OFFSET};
}

engine::Vec2 ThiefHelper::GetEscapeFirstStepPoint(engine::Vec2 current, engine::Vec2 target) const {
    const engine::Vec2 left = GetEscapeFirstStepLeftPoint(target);
    const engine::Vec2 right = GetEscapeFirstStepRightPoint(target);
    // For a target at (0, 0) and a thief at (1, 0), left (-1.25, 3) scores 14.06 and right (1.25,
    // 3) scores 9.06, so it goes right.
    return DistanceSquared(current, left) <= DistanceSquared(current, right) ? left : right;
}

engine::Vec2 ThiefHelper::GetFinalEscapePoint(engine::Vec2 current) const {
    // Viewport y runs from 0 at the bottom to 1 at the top, so 1.5 ends half a screen height above
    // the edge, while x is kept.
    const engine::Vec2 viewport = ViewportUtils::GetWorldToViewportPoint({current.x, current.y, 0.0f});
    return ViewportUtils::GetViewportToWorldPoint({viewport.x, FINAL_ESCAPE_VIEWPORT_Y});
}

std::shared_ptr<engine::Tweener> ThiefHelper::GetAttackStepTweener(engine::Transform& transform,
                                                                   engine::Vec2 nextPoint, float speed,
                                                                   float timeScale) const {
    // Both ends are local positions, so nextPoint must be in the space of the transform's parent.
    // A leg of zero length keeps the old rotation, as atan2(0, 0) would turn the body to angle 0.
    const engine::Vec3 from = transform.localPosition();
    const float dx = nextPoint.x - from.x;
    const float dy = nextPoint.y - from.y;
    // Top-down: the body turns to face the way it flies.
    if (dx != 0.0f || dy != 0.0f)
        transform.SetLocalEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * 180.0f / 3.14159265f});
    // Being speed-based, the tween reads speed as units per second: a 5-unit leg at speed 2 lasts
    // 2.5 s, or 5 s with a time scale of 0.5.
    auto tween = engine::Tweens::MoveLocal(transform, {nextPoint.x, nextPoint.y, 0.0f}, speed);
    tween->SetSpeedBased()->SetEase(engine::Ease::Linear);
    tween->SetTimeScale(timeScale);
    return tween;
}

} // namespace game
