/*
 * Builds the door armature under the main camera and plays its opening, closing and loading
 * animations. Open and Close go through PlayOnce, which runs the callback on completion. Loading
 * is a loop that ends in two steps: StopLoading stores a callback, and the next loop end stops the
 * door and runs it. When the armature could not be built, callbacks run at once, so callers need
 * no special case.
 */
#include "frame/scenes/TransitionAnimation.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureEvent.h"
#include "engine/anim/ArmatureFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/cameras/ScreenShake.h"

namespace game {

void TransitionAnimation::OnCreate() {
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    engine::Transform* cameraTransform = camera != nullptr ? &camera->transform() : nullptr;
    engine::Armature* door = engine::ArmatureFactory::Instance().LoadAndBuildArmature(
        SKELETON_PATH, 0.01f, ATLAS_PATH, ARMATURE_NAME, cameraTransform, TAG);
    if (door == nullptr) {
        // A scene without its door still works.
        isDoorClosed = true;
        return;
    }
    armature_ = door;
    engine::Transform* canvasParent = transform().parent();
    engine::Vec3 anchor = canvasParent != nullptr ? canvasParent->position() : transform().position();
    // Takes x and y from the canvas's parent but fixes z at 1: a parent at (3, 2, -10) puts the
    // door at (3, 2, 1).
    door->transform().SetPosition({anchor.x, anchor.y, 1.0f});
    door->SetSortingLayerName(DOOR_SORTING_LAYER);
    door->SetSortingOrder(DOOR_SORTING_ORDER);
    screenShake = door->gameObject().AddComponent<ScreenShake>();
    isDoorClosed = true;
}

void TransitionAnimation::PlayOnce(const char* animation, Callback callback) {
    engine::Armature* door = armature_.Get();
    if (door == nullptr) {
        if (callback)
            callback();
        return;
    }
    // The listener is added before Play so that the completion cannot be missed, and it is a
    // one-time listener so that a later animation does not run this callback again.
    door->AddEventListenerOnce(engine::ArmatureEvent::COMPLETE,
                               [callback = std::move(callback)](const engine::ArmatureEvent&) {
                                   if (callback)
                                       callback();
                               });
    door->Play(animation, 1);
}

void TransitionAnimation::Open(Callback callback) {
    if (!isDoorClosed) {
        if (callback)
            callback();
        return;
    }
    // Changed before the animation starts, so a second Open during the movement finds the door
    // already open and runs its callback at once, without waiting for the first to finish.
    isDoorClosed = false;
    logManager.LogInfo(TAG, "Opening door");
    PlayOnce(ANIM_OPEN, std::move(callback));
}

void TransitionAnimation::Close(Callback callback) {
    if (isDoorClosed) {
        if (callback)
            callback();
        return;
    }
    isDoorClosed = true;
    logManager.LogInfo(TAG, "Closing door");
    PlayOnce(ANIM_CLOSE, std::move(callback));
}

void TransitionAnimation::ShowLoading() {
    engine::Armature* door = armature_.Get();
    if (door == nullptr) {
        OnLoadingLoopComplete(nullptr);
        return;
    }
    // The listener holds a handle instead of a plain pointer, because the armature hangs under the
    // camera and may outlive this component.
    engine::Handle<TransitionAnimation> self(this);
    door->AddEventListener(engine::ArmatureEvent::LOOP_COMPLETE, [self](const engine::ArmatureEvent&) {
        if (TransitionAnimation* t = self.Get())
            t->OnLoadingLoopComplete(nullptr);
    });
    // A count of -1 keeps the animation repeating; each pass ends in LOOP_COMPLETE, where a
    // pending stop is noticed.
    door->Play(ANIM_LOAD, -1);
}

void TransitionAnimation::StopLoading(Callback callback) {
    // Without an armature no loop will ever end: the stop is at once.
    if (!armature_) {
        if (callback)
            callback();
        return;
    }
    // Kept until the current pass ends, so the loop is not cut off halfway.
    loadingStoppedCallback = std::move(callback);
}

void TransitionAnimation::OnLoadingLoopComplete(Callback callback) {
    if (loadingStoppedCallback) {
        if (engine::Armature* door = armature_.Get())
            door->Stop();
        // Moved to a local and the field cleared before the call, so that the callback may itself
        // ask for a new stop without having it wiped afterwards.
        Callback stopped = std::move(loadingStoppedCallback);
        loadingStoppedCallback = nullptr;
        stopped();
    } else if (callback) {
        callback();
    }
}

engine::GameObject* TransitionAnimation::GetTransitionDoorGameObject() const {
    engine::Armature* door = armature_.Get();
    return door != nullptr ? &door->gameObject() : nullptr;
}

engine::Armature* TransitionAnimation::armature() const {
    return armature_.Get();
}

void TransitionAnimation::Shake() {
    if (ScreenShake* shake = screenShake.Get())
        shake->Shake();
}

bool TransitionAnimation::IsShaking() const {
    ScreenShake* shake = screenShake.Get();
    return shake != nullptr && shake->IsShaking();
}

} // namespace game
