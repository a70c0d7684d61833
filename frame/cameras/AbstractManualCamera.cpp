/*
 * Turns drags and swipes into camera moves. A touch down records the camera's position and kills
 * running tweens; later drags and swipes are measured from that recorded position, bounded by the
 * subclass, announced through OnMovedFromTouch and then applied, at once for a drag and as a tween
 * for a swipe. While a swipe or go-to tween is held, both kinds of event are ignored.
 */
#include "frame/cameras/AbstractManualCamera.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "frame/touch/InteractionsUtils.h"
#include "frame/touch/TouchScreen.h"

namespace game {

void AbstractManualCamera::OnCreate() {
    if (engine::GameObject* go = SwipeDetectorGameObject.Get())
        swipeDetector = go->GetComponent<SwipeDetector>();
    if (engine::GameObject* go = DragDetectorGameObject.Get())
        dragDetector = go->GetComponent<DragDetector>();
}

void AbstractManualCamera::OnStart() {
    SimpleCamera::OnStart();
    engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr)
        return;
    // Distance to the plane z = 0: a camera at z = -10 has its half sizes measured 10 units ahead.
    const float depth = -camera->transform().position().z;
    const engine::Vec3 lowerLeft = camera->ViewportToWorldPoint({0.0f, 0.0f, depth});
    const engine::Vec3 upperRight = camera->ViewportToWorldPoint({1.0f, 1.0f, depth});
    screenHalfWidth = (upperRight.x - lowerLeft.x) / 2.0f;
    screenHalfHeight = (upperRight.y - lowerLeft.y) / 2.0f;
}

void AbstractManualCamera::OnUpdate() {
    SimpleCamera::OnUpdate();
    if (InteractionsUtils::IsTouchDown()) {
        cameraPositionOnClick = transform().position();
        KillAnimations();
    }
}

void AbstractManualCamera::OnDestroy() {
    // The detectors keep plain pointers: leave them before going.
    if (SwipeDetector* swipe = swipeDetector.Get())
        swipe->RemoveListener(this);
    if (DragDetector* drag = dragDetector.Get())
        drag->RemoveListener(this);
}

// OnKillAnimations runs even when neither tween exists. A finished fling also ends here: its
// pointer must be dropped, or IsAnimating would stay true and block drags until the next touch
// down.
void AbstractManualCamera::KillAnimations() {
    if (swipeAnimation != nullptr) {
        swipeAnimation->Kill(false);
        swipeAnimation.reset();
    }
    if (goToAnimation != nullptr) {
        goToAnimation->Kill(false);
        goToAnimation.reset();
    }
    OnKillAnimations();
}

engine::Vec3 AbstractManualCamera::GetFuturePosition3d(engine::Vec3 cameraFuturePosition) {
    const engine::Vec2 bounded = GetFuturePosition(cameraFuturePosition);
    return {bounded.x, bounded.y, transform().position().z};
}

engine::Vec3 AbstractManualCamera::GetMovementDirectionAndMagnitude(engine::Vec3 start,
                                                                    engine::Vec3 end) const {
    return TouchScreen::ToWorldPoint(end.xy()) - TouchScreen::ToWorldPoint(start.xy());
}

void AbstractManualCamera::OnDragging(engine::Vec3 start, engine::Vec3 current) {
    if (IsAnimating())
        return;
    // Subtracting makes the scene follow the finger: a drag 2 units to the right from x = 5 asks
    // for x = 3. Each step starts from the click position, so steps don't add up.
    const engine::Vec3 target =
        GetFuturePosition3d(cameraPositionOnClick - GetMovementDirectionAndMagnitude(start, current));
    OnMovedFromTouch(target, DRAG_MOVE_DURATION);
    transform().SetPosition(target);
}

void AbstractManualCamera::OnSwipeEndDetected(engine::Vec2 orientedVector) {
    if (IsAnimating())
        return;
    // With a factor of 2, a swipe of (1.5, 0) from x = 5 asks for x = 2, before bounding.
    const engine::Vec3 target =
        GetFuturePosition3d(cameraPositionOnClick - engine::Vec3(orientedVector) * SWIPE_FACTOR);
    OnMovedFromTouch(target, SWIPE_MOVE_DURATION);
    swipeAnimation = engine::Tweens::Move(transform(), target, SWIPE_MOVE_DURATION)
                         ->SetEase(engine::Ease::OutCubic)
                         ->OnComplete([this] { KillAnimations(); });
}

} // namespace game
