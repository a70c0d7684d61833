/*
 * Builds the robot's armature and moves it with a single tween, either straight to a point or
 * along the road. While it moves, the DirectionChangeDetector on the armature reports turns to
 * this listener, which picks the front or back animation and the mirroring. At the end
 * HandleMoveDone turns the robot towards its target and runs the caller's callback. If the
 * armature could not be built, moves return at once and their callback does not run.
 */
#include "frontend/map/MapSynchronizerAnimation.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "frame/touch/DirectionChangeDetector.h"

#include <string>

namespace game {

void MapSynchronizerAnimation::OnCreate() {
    const std::string prefix = SKELETON_PREFIX;
    engine::Armature* built = engine::ArmatureFactory::Instance().LoadAndBuildArmature(
        prefix + "ske", 0.01f, prefix + "tex", ARMATURE_NAME, &transform(), TAG);
    if (built == nullptr)
        return; // no robot on the map
    armature_ = built;
    transform().SetLocalScale({Scale, Scale, Scale});
    built->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    built->SetSortingOrder(SortingOrder);
}

// The detector sits on the armature's object because the tweens move that one, not this
// component's own.
void MapSynchronizerAnimation::OnStart() {
    if (engine::Armature* body = armature_.Get())
        body->gameObject().AddComponent<DirectionChangeDetector>()->Listener = this;
}

// Each new move drops the one before, so two tweens never pull the armature at once.
void MapSynchronizerAnimation::StopMove() {
    if (move != nullptr) {
        move->Kill(false);
        move.reset();
    }
}

void MapSynchronizerAnimation::GoTo(engine::Vec3 position, float speed, std::function<void()> callback) {
    engine::Armature* body = armature_.Get();
    if (body == nullptr)
        return;
    StopMove();
    // The jump and the tween both set a local position, so the world target is converted first.
    const engine::Vec3 local = transform().InverseTransformPoint(position);
    if (speed <= 0.0f) {
        body->transform().SetLocalPosition({local.x, local.y, 0.0f});
        PlayAnimation(ANIM_FACE);
        return;
    }
    move = engine::Tweens::MoveLocal(body->transform(), {local.x, local.y, 0.0f}, speed);
    move->SetSpeedBased(true)->OnComplete([this, position, callback = std::move(callback)] {
        // Cleared before the callback, so the callback sees IsMoving() as false and can start a
        // new move that is not wiped afterwards.
        move.reset();
        HandleMoveDone(position, callback);
    });
}

void MapSynchronizerAnimation::FollowTrail(const std::vector<engine::Vec3>& trailPoints, float speed,
                                           engine::Vec3 stopPosition, engine::Vec3 levelPosition,
                                           std::function<void()> callback) {
    engine::Armature* body = armature_.Get();
    if (body == nullptr)
        return;
    StopMove();
    std::vector<engine::Vec3> path;
    const float z = transform().position().z;
    // The bound i + 1 < size() also holds for an empty trail, where size() - 1 would wrap around.
    // Points A, B, C with stop S give the path A, B, S; an empty trail gives S alone.
    for (size_t i = 0; i + 1 < trailPoints.size(); ++i)
        path.push_back({trailPoints[i].x, trailPoints[i].y, z});
    path.push_back({stopPosition.x, stopPosition.y, 1.0f});
    move = engine::Tweens::Path(body->transform(), path, speed);
    move->SetSpeedBased(true)->OnComplete([this, levelPosition, callback = std::move(callback)] {
        move.reset();
        HandleMoveDone(levelPosition, callback);
    });
}

void MapSynchronizerAnimation::HandleMoveDone(engine::Vec3 position, const std::function<void()>& callback) {
    PlayAnimation(ANIM_FACE);
    // With the armature at x = 3 and the target at x = 2 the robot is mirrored; with equal x it is
    // not.
    if (engine::Armature* body = armature_.Get())
        SetMirrored(position.x < body->transform().position().x);
    if (callback)
        callback();
}

void MapSynchronizerAnimation::SetMirrored(bool mirrored) {
    if (engine::Armature* body = armature_.Get())
        body->transform().SetLocalScale({mirrored ? -Scale : Scale, Scale, Scale});
}

void MapSynchronizerAnimation::PlayAnimation(std::string_view animationName) {
    if (engine::Armature* body = armature_.Get()) {
        body->SetTimeScale(1.0f);
        body->Play(animationName, -1);
    }
}

// Either turn faces the robot again, so a road that bends only left or right on the way turns it
// at the bend too.
void MapSynchronizerAnimation::OnHorizontalDirectionChanged(HorizontalDirection direction) {
    horizontalDirection = direction;
    FaceTheWayItGoes();
}

void MapSynchronizerAnimation::OnVerticalDirectionChanged(VerticalDirection direction) {
    verticalDirection = direction;
    FaceTheWayItGoes();
}

void MapSynchronizerAnimation::FaceTheWayItGoes() {
    if (verticalDirection == VerticalDirection::DOWN) {
        PlayAnimation(ANIM_FACE);
        SetMirrored(horizontalDirection == HorizontalDirection::LEFT);
    } else if (verticalDirection == VerticalDirection::UP) {
        PlayAnimation(ANIM_BACK);
        SetMirrored(horizontalDirection == HorizontalDirection::RIGHT);
    } else {
        SetMirrored(false);
    }
}

} // namespace game
