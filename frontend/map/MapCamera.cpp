/*
 * Moves the map's camera and keeps its view inside the map picture. OnStart derives the picture's
 * corners from its renderer, and GetFuturePosition clamps against them, so its results mean
 * something only after OnStart has found a map. GoTo and FollowTrail both store their tween in
 * goToAnimation and kill running animations first, so that two moves never pull at the camera
 * together.
 */
#include "frontend/map/MapCamera.h"

#include "enemies/effects/Trail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/tween/Tweens.h"
#include "frame/core/GameObjectUtils.h"

namespace game {

void MapCamera::OnCreate() {
    AbstractManualCamera::OnCreate();
    if (SwipeDetector* swipe = swipeDetector.Get())
        swipe->AddListener(this);
    if (DragDetector* drag = dragDetector.Get())
        drag->AddListener(this);
    postProcessLayer_ = GetComponent<engine::PostProcessLayer>();
}

engine::PostProcessLayer* MapCamera::postProcessLayer() const {
    return postProcessLayer_.Get();
}

void MapCamera::EnablePostProcessing(bool enabled) {
    if (engine::PostProcessLayer* layer = postProcessLayer_.Get())
        layer->SetEnabled(enabled);
}

void MapCamera::FollowTrail(engine::GameObject* trailGameObject, float duration) {
    Trail* trail = trailGameObject != nullptr ? trailGameObject->GetComponent<Trail>() : nullptr;
    if (trail == nullptr) {
        logManager.LogWarning(TAG(), "No trail to follow: the camera stays where it is");
        return;
    }
    // The camera keeps its own depth; only x and y are taken from the trail's points.
    const float z = transform().position().z;
    std::vector<engine::Vec3> path;
    for (const auto& point : trail->Points)
        if (engine::GameObject* p = point.Get())
            path.push_back({p->transform().position().x, p->transform().position().y, z});
    // Returning before KillAnimations lets a move already under way go on when the trail has no
    // usable point.
    if (path.empty())
        return;
    KillAnimations();
    goToAnimation = engine::Tweens::Path(transform(), std::move(path), duration, 10)->OnComplete([this] {
        KillAnimations();
    });
}

void MapCamera::OnStart() {
    AbstractManualCamera::OnStart();
    engine::GameObject* map = MapGameObject.Get();
    if (map == nullptr) {
        logManager.LogWarning(TAG(), "No map picture: the camera stays where it is");
        return;
    }
    const engine::Vec3 p = map->transform().position();
    const engine::Vec2 size = GameObjectUtils::GetRendererSize(map);
    const float left = p.x - size.x / 2.0f;
    const float right = p.x + size.x / 2.0f;
    const float top = p.y + size.y / 2.0f;
    const float bottom = p.y - size.y / 2.0f;
    mapTopLeft = {left, top};
    mapTopRight = {right, top};
    mapBottomLeft = {left, bottom};
    mapBottomRight = {right, bottom};
}

// Pushes the centre inward until the view's half extents fit. With the map's right edge at 10 and
// a half width of 4, x = 8 would reach 12 and becomes 6. The left and bottom edges are tested
// first, so they win when the map is smaller than the view.
engine::Vec2 MapCamera::GetFuturePosition(engine::Vec3 position) {
    const float hw = screenHalfWidth;
    const float hh = screenHalfHeight;
    float x = position.x;
    float y = position.y;
    if (mapTopLeft.x >= x - hw)
        x = mapTopLeft.x + hw;
    else if (mapTopRight.x <= x + hw)
        x = mapTopRight.x - hw;
    if (y - hh <= mapBottomLeft.y)
        y = mapBottomLeft.y + hh;
    else if (y + hh >= mapTopLeft.y)
        y = mapTopLeft.y - hh;
    return {x, y};
}

// Compares exactly, so even a tiny offset counts as a move; depth is ignored.
bool MapCamera::NeedsToMoveToReachPoint(float x, float y) {
    const engine::Vec3 target = GetFuturePosition3d({x, y, 0.0f});
    const engine::Vec3 now = transform().position();
    return target.x != now.x || target.y != now.y;
}

void MapCamera::GoTo(float x, float y, std::function<void()> callback) {
    KillAnimations();
    const engine::Vec3 target = GetFuturePosition3d({x, y, 0.0f});
    goToAnimation = engine::Tweens::Move(transform(), target, GO_TO_DURATION)
                        ->SetEase(engine::Ease::OutCubic)
                        ->OnComplete([this, callback = std::move(callback)] {
                            // Must come before the callback: the callback may start another move,
                            // which a later kill would stop at once.
                            KillAnimations();
                            if (callback)
                                callback();
                        });
}

} // namespace game
