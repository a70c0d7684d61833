#pragma once
// The level camera: zooms in and out, follows the tower's newest floor, rides down to the ground,
// breathes slowly up and down around its rest height while idle, and tells its listeners when it
// moves. Sits on the main camera's object; moves its own transform and the camera's view size.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "frame/cameras/AbstractTargetToFollow.h"
#include "frame/cameras/ILevelCameraListener.h"
#include "frame/cameras/SimpleCamera.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Tweener;
}

namespace game {

class MainCamera : public SimpleCamera {
public:
    using Callback = std::function<void()>;

    static constexpr float ORTHOGRAPHIC_SIZE_CLOSE = 9.0f;
    /// Seconds of a zoom and of a follow move.
    static constexpr float TRANSITION_DURATION = 1.0f;
    static constexpr float POSITION_OFFSET = 0.0f;
    /// World units of a breath below or above the rest height, and its seconds.
    static constexpr float BREATHING_AMPLITUDE = 0.2f;
    static constexpr float BREATHING_DURATION = 3.0f;
    /// Seconds of a MoveUp.
    static constexpr float MOVE_UP_DURATION = 0.5f;
    /// Seconds per world unit of the slow ride down to the ground.
    static constexpr float MOVE_DOWN_SECONDS_PER_UNIT = 0.5f;
    static constexpr float GROUND_Y = -1.0f;

    std::string_view TAG() const override { return "MainCamera"; }

    /// Set in the scene: the object to follow at start.
    engine::Handle<engine::GameObject> TargetGameObject;
    /// Set in the scene: activated when the zoom-in ends.
    engine::Handle<engine::GameObject> ScreenBoundsGameObject;
    /// What FollowTarget follows.
    engine::Handle<AbstractTargetToFollow> CameraTarget;

    void OnStart() override;
    void OnUpdate() override;

    void HandleZoomTransition();
    void ZoomIn();
    void Unzoom(Callback callback);
    /// Unzooms when zoomed in (view size exactly 9), else calls back at once.
    void UnzoomIfNeeded(Callback callback);
    void StopBreathingAnimation();
    void ChangeTarget(AbstractTargetToFollow* newTarget);
    void FollowTarget();
    void MoveDownSlowly();
    void MoveUp(float yDistance, Callback callback);

    /// Listeners must be removed before they are destroyed.
    void AddListener(ILevelCameraListener* listener);
    void RemoveListener(ILevelCameraListener* listener);

    bool IsWaiting() const { return wait; }
    bool IsBreathingEnabled() const { return breathingEnabled; }
    bool IsBreathing() const { return isBreathing; }
    engine::Vec3 TargetPosition() const { return targetPosition; }

private:
    void FollowTargetPosition(float moveDuration);
    void MoveDownToGround(float duration);
    void BreathingStep();
    std::shared_ptr<engine::Tweener> TweenOrthographicSize(float size, float duration);
    std::vector<ILevelCameraListener*> Snapshot() const;
    bool IsListening(ILevelCameraListener* listener) const;

    engine::Vec3 targetPosition;
    bool wait = false;
    bool breathingEffectIn = true;
    bool breathingEnabled = true;
    /// A breath's tween is running; kept apart from its end position, which may well be zero.
    bool isBreathing = false;
    engine::Vec3 breathingTargetPosition;
    std::shared_ptr<engine::Tweener> breathingTweenerAnimation;
    std::vector<ILevelCameraListener*> listeners;
};

} // namespace game
