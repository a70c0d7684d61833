/*
 * Each camera ride moves a stored target height, and a tween carries the item there from wherever
 * it stands. The next ride adds to that target rather than to the current height, so cutting a
 * move short loses none of its distance. OnStart must find a level camera for any ride to arrive.
 */
#include "level/decor/ParallaxItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "frame/cameras/MainCamera.h"
#include "frame/cameras/MainCameraHolder.h"

#include <algorithm>

namespace game {

namespace {

// Tries the holder's camera first; when it is null or its object has no MainCamera, the engine's
// main camera is searched, and the result may be null.
MainCamera* FindLevelCamera() {
    engine::Camera* holder = MainCameraHolder::Instance().MainCamera();
    if (holder != nullptr)
        if (auto* found = holder->gameObject().GetComponent<MainCamera>())
            return found;
    engine::Camera* main = engine::Camera::main();
    return main != nullptr ? main->gameObject().GetComponent<MainCamera>() : nullptr;
}

} // namespace

void ParallaxItem::OnStart() {
    const engine::Vec3 position = transform().position();
    targetPosition = {position.x, position.y};
    MainCamera* levelCamera = FindLevelCamera();
    if (levelCamera == nullptr) {
        engine::Log::Warning(TAG, "No level camera for " + gameObject().name() + ": it will not move");
        return;
    }
    levelCamera->AddListener(this);
    camera = levelCamera;
}

void ParallaxItem::OnDestroy() {
    OnCameraAnimationsKilled();
    if (MainCamera* levelCamera = camera.Get())
        levelCamera->RemoveListener(this);
    camera.Reset();
}

void ParallaxItem::OnCameraMoving(float cameraMoveYDiff, float /*cameraTargetTopPosition*/,
                                  float moveDuration, engine::Ease ease) {
    // With the target at 2, a share of 0.5 and a camera move of 4, the new target is 4. A
    // following move of -10 gives -1, which is raised to InitialPosition.y if that is 0.
    float targetY = targetPosition.y + SpeedRelativeToDistance * cameraMoveYDiff;
    if (targetY < InitialPosition.y)
        targetY = InitialPosition.y;
    targetPosition = {transform().position().x, targetY};
    // A ride that starts while the last one runs takes over: two moves must not fight over the item.
    OnCameraAnimationsKilled();
    moveTween = engine::Tweens::Move(transform(), {targetPosition.x, targetPosition.y, 0.0f},
                                     std::max(moveDuration, 0.0f));
    moveTween->SetEase(ease);
}

void ParallaxItem::OnCameraAnimationsKilled() {
    if (moveTween) {
        moveTween->Kill(false);
        moveTween.reset();
    }
}

} // namespace game
