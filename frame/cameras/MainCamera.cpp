/*
 * Runs the level camera's zooms and vertical moves as tweens. Each zoom or move raises `wait` and
 * its completion lowers it; while it is up, OnUpdate starts no new breath. Follow moves and the
 * ride to the ground first set targetPosition, the height breathing swings around, and tell the
 * listeners before the tween starts. Zooms and MoveUp tell no listener.
 */
#include "frame/cameras/MainCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace game {

void MainCamera::OnStart() {
    SimpleCamera::OnStart();
    if (engine::GameObject* target = TargetGameObject.Get())
        CameraTarget = target->GetComponent<AbstractTargetToFollow>();
}

void MainCamera::OnUpdate() {
    SimpleCamera::OnUpdate();
    if (!wait)
        BreathingStep();
}

void MainCamera::BreathingStep() {
    if (!breathingEnabled || isBreathing)
        return;
    // The direction flips after each completed breath: around a rest height of 5 the first goes to
    // 4.8, the next to 5.2, and so on. The rest height itself is only passed through.
    const float k = breathingEffectIn ? -1.0f : 1.0f;
    breathingTargetPosition = targetPosition + engine::Vec3{0.0f, 1.0f, 0.0f} * (k * BREATHING_AMPLITUDE);
    isBreathing = true;
    breathingTweenerAnimation =
        engine::Tweens::MoveY(transform(), breathingTargetPosition.y, BREATHING_DURATION)
            ->SetEase(engine::Ease::InOutQuad)
            ->OnComplete([this] {
                breathingEffectIn = !breathingEffectIn;
                isBreathing = false;
            });
}

// The tween pointer is kept when a breath completes, so a call between two breaths still switches
// breathing off. It stays off until a zoom-in or a follow move completes. Before the first breath
// there is no pointer, and breathingEnabled is left as it is.
void MainCamera::StopBreathingAnimation() {
    if (breathingTweenerAnimation == nullptr)
        return;
    breathingEnabled = false;
    breathingTweenerAnimation->Kill(false);
    breathingTweenerAnimation.reset();
    isBreathing = false;
}

std::shared_ptr<engine::Tweener> MainCamera::TweenOrthographicSize(float size, float duration) {
    // The lambdas hold a handle rather than a plain pointer, so a step after the camera is gone
    // reads 0 and writes nothing.
    engine::Handle<engine::Camera> camera = mainCamera;
    auto tween = engine::Tweens::To([camera] { return camera ? camera->orthographicSize() : 0.0f; },
                                    [camera](float value) {
                                        if (camera)
                                            camera->SetOrthographicSize(value);
                                    },
                                    size, duration);
    tween->SetTarget(this);
    return tween;
}

void MainCamera::HandleZoomTransition() {
    wait = true;
    // Breathing is allowed again and the bounds object activated only once the view has reached
    // its close size.
    TweenOrthographicSize(ORTHOGRAPHIC_SIZE_CLOSE, TRANSITION_DURATION)->OnComplete([this] {
        wait = false;
        breathingEnabled = true;
        if (engine::GameObject* bounds = ScreenBoundsGameObject.Get())
            bounds->SetActive(true);
    });
}

void MainCamera::ZoomIn() {
    StopBreathingAnimation();
    HandleZoomTransition();
}

void MainCamera::Unzoom(Callback callback) {
    wait = true;
    TweenOrthographicSize(ORTHOGRAPHIC_SIZE, TRANSITION_DURATION)
        ->OnComplete([this, callback = std::move(callback)] {
            wait = false;
            if (callback)
                callback();
        });
}

void MainCamera::UnzoomIfNeeded(Callback callback) {
    engine::Camera* camera = mainCamera.Get();
    // The comparison is exact, so a size still on its way, such as 9.2, does not count as zoomed
    // in and the callback runs at once.
    if (camera != nullptr && camera->orthographicSize() == ORTHOGRAPHIC_SIZE_CLOSE) {
        Unzoom(std::move(callback));
        return;
    }
    if (callback)
        callback();
}

// Only stores the target, and null clears it; the camera does not move until FollowTarget is
// called.
void MainCamera::ChangeTarget(AbstractTargetToFollow* newTarget) {
    TargetGameObject = newTarget != nullptr ? &newTarget->gameObject() : nullptr;
    CameraTarget = newTarget;
}

void MainCamera::FollowTarget() {
    // Breath and follow move both tween the same height, so the breath has to end before the other
    // starts.
    StopBreathingAnimation();
    AbstractTargetToFollow* target = CameraTarget.Get();
    if (target == nullptr)
        return;
    targetPosition = target->TargetPositionForFollower() + engine::Vec3{0.0f, 1.0f, 0.0f} * POSITION_OFFSET;
    FollowTargetPosition(TRANSITION_DURATION);
}

void MainCamera::FollowTargetPosition(float moveDuration) {
    wait = true;
    const float cameraY = transform().position().y;
    const float size = mainCamera ? mainCamera->orthographicSize() : ORTHOGRAPHIC_SIZE;
    // The loop runs over a copy, so each entry is checked against the live list: a listener
    // removed by an earlier one in this round may already be destroyed and must not be called.
    for (ILevelCameraListener* listener : Snapshot())
        if (IsListening(listener))
            listener->OnCameraMoving(targetPosition.y - cameraY, targetPosition.y + size, moveDuration,
                                     engine::Ease::InOutQuad);
    engine::Tweens::MoveY(transform(), targetPosition.y, moveDuration)
        ->SetEase(engine::Ease::InOutQuad)
        ->OnComplete([this] {
            wait = false;
            breathingEnabled = true;
        });
}

void MainCamera::MoveDownSlowly() {
    // The ride's length grows with height: from y = 6 it takes 3 seconds. Heights of 0 or below
    // give a duration of 0.
    const float y = std::max(0.0f, transform().position().y);
    MoveDownToGround(y == 0.0f ? 0.0f : y * MOVE_DOWN_SECONDS_PER_UNIT);
}

void MainCamera::MoveDownToGround(float duration) {
    wait = true;
    StopBreathingAnimation();
    // The ground becomes the new rest height, so later breaths swing around it and not around the
    // last floor.
    targetPosition = engine::Vec3{0.0f, GROUND_Y, 0.0f};
    const float cameraY = transform().position().y;
    const float size = mainCamera ? mainCamera->orthographicSize() : ORTHOGRAPHIC_SIZE;
    for (ILevelCameraListener* listener : Snapshot())
        if (IsListening(listener))
            listener->OnCameraMoving(GROUND_Y - cameraY, GROUND_Y + size, duration, engine::Ease::InOutCubic);
    engine::Tweens::MoveY(transform(), GROUND_Y, duration)
        ->SetEase(engine::Ease::InOutCubic)
        ->OnComplete([this] {
            for (ILevelCameraListener* listener : Snapshot())
                if (IsListening(listener))
                    listener->OnCameraEndMoving();
            wait = false;
        });
}

// Moves relative to the current height, so a negative distance goes down. targetPosition is not
// updated and keeps the rest height of the last follow move or ground ride.
void MainCamera::MoveUp(float yDistance, Callback callback) {
    wait = true;
    StopBreathingAnimation();
    engine::Tweens::MoveY(transform(), transform().position().y + yDistance, MOVE_UP_DURATION)
        ->SetEase(engine::Ease::InOutCubic)
        ->OnComplete([this, callback = std::move(callback)] {
            wait = false;
            if (callback)
                callback();
        });
}

// Null and duplicates are ignored, so a listener added twice is told once per move and one removal
// is enough.
void MainCamera::AddListener(ILevelCameraListener* listener) {
    if (listener != nullptr && !IsListening(listener))
        listeners.push_back(listener);
}

void MainCamera::RemoveListener(ILevelCameraListener* listener) {
    std::erase(listeners, listener);
}

bool MainCamera::IsListening(ILevelCameraListener* listener) const {
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

std::vector<ILevelCameraListener*> MainCamera::Snapshot() const {
    // A copy: a listener told of a move may start another one, or remove itself.
    return listeners;
}

} // namespace game
