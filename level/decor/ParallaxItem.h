#pragma once
// Moves a flat decor item vertically when the level camera starts a ride: by the camera's move
// times SpeedRelativeToDistance (0 stays put, 1 rides along, between lags behind), never below
// where the item was built, over the camera's duration with the camera's ease. Registers with the
// level camera (the MainCamera on the main camera's object) when it starts and leaves it when it
// goes.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"
#include "frame/cameras/ILevelCameraListener.h"

#include <memory>

namespace engine {
class Tweener;
}

namespace game {

class MainCamera;

class ParallaxItem : public engine::Component, public ILevelCameraListener {
public:
    static constexpr const char* TAG = "ParallaxItem";

    /// Share of the camera's vertical move the item follows, usually 0 to 1.
    float SpeedRelativeToDistance = 0.0f;
    /// World position of the item when built; it never goes below this height.
    engine::Vec2 InitialPosition;

    void OnStart() override;
    void OnDestroy() override;

    void OnCameraMoving(float cameraMoveYDiff, float cameraTargetTopPosition, float moveDuration,
                        engine::Ease ease) override;
    void OnCameraEndMoving() override {}
    /// Kills the running move, leaving the item where it has got to.
    void OnCameraAnimationsKilled();

    /// Where the item is heading (or rests).
    engine::Vec2 TargetPosition() const { return targetPosition; }
    const std::shared_ptr<engine::Tweener>& MoveTween() const { return moveTween; }

private:
    engine::Vec2 targetPosition;
    std::shared_ptr<engine::Tweener> moveTween;
    engine::Handle<MainCamera> camera;
};

} // namespace game
