#pragma once
// Base of a camera the player moves by dragging and flinging (the map camera). The subclass bounds
// every position and registers itself with the two detectors; a touch down stops any glide.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "frame/cameras/SimpleCamera.h"
#include "frame/core/LogManager.h"
#include "frame/touch/DragDetector.h"
#include "frame/touch/IDragListener.h"
#include "frame/touch/ISwipeDetectorListener.h"
#include "frame/touch/SwipeDetector.h"

#include <memory>
#include <string_view>

namespace engine {
class Tween;
}

namespace game {

class AbstractManualCamera : public SimpleCamera, public IDragListener, public ISwipeDetectorListener {
public:
    /// Seconds of a subclass's go-to glide.
    static constexpr float GO_TO_DURATION = 0.7f;
    /// Seconds given to the subclass for a drag step, and of a fling.
    static constexpr float DRAG_MOVE_DURATION = 0.2f;
    static constexpr float SWIPE_MOVE_DURATION = 0.5f;
    /// A fling goes twice the swipe's length.
    static constexpr float SWIPE_FACTOR = 2.0f;

    std::string_view TAG() const override { return "AbstractManualCamera"; }

    /// No operation of the base reads it.
    bool TouchEnabled = true;
    /// Set in the scene.
    engine::Handle<engine::GameObject> SwipeDetectorGameObject;
    engine::Handle<engine::GameObject> DragDetectorGameObject;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnDragging(engine::Vec3 start, engine::Vec3 current) override;
    void OnStoppedDragging() override {}
    void OnSwipeStartDetected(engine::Vec2) override {}
    void OnSwipeMoveDetected(engine::Vec2, engine::Vec2) override {}
    void OnSwipeEndDetected(engine::Vec2 orientedVector) override;

    void KillAnimations();
    /// The subclass's bound for x and y, the camera's own z.
    engine::Vec3 GetFuturePosition3d(engine::Vec3 cameraFuturePosition);
    /// World position of the end screen point minus that of the start point.
    engine::Vec3 GetMovementDirectionAndMagnitude(engine::Vec3 start, engine::Vec3 end) const;

    float ScreenHalfWidth() const { return screenHalfWidth; }
    float ScreenHalfHeight() const { return screenHalfHeight; }
    engine::Vec3 CameraPositionOnClick() const { return cameraPositionOnClick; }
    bool IsFlinging() const { return swipeAnimation != nullptr; }

protected:
    /// Where the camera may go when asked for `cameraFuturePosition`.
    virtual engine::Vec2 GetFuturePosition(engine::Vec3 cameraFuturePosition) = 0;
    /// The camera goes to `targetPosition` within `moveDuration` seconds because of a touch.
    virtual void OnMovedFromTouch(engine::Vec3 targetPosition, float moveDuration) = 0;
    virtual void OnKillAnimations() = 0;

    engine::Handle<SwipeDetector> swipeDetector;
    engine::Handle<DragDetector> dragDetector;
    engine::Vec3 cameraPositionOnClick;
    float screenHalfWidth = 0.0f;
    float screenHalfHeight = 0.0f;
    std::shared_ptr<engine::Tween> swipeAnimation;
    /// A subclass's glide; killed and forgotten with the fling.
    std::shared_ptr<engine::Tween> goToAnimation;
    LogManager& logManager = LogManager::Instance();

private:
    bool IsAnimating() const { return swipeAnimation != nullptr || goToAnimation != nullptr; }
};

} // namespace game
