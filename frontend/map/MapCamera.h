#pragma once
// The map's camera: scrolls with drags and flings, never shows anything outside the map picture,
// glides to a point on request, and carries the post-processing layer of the hard campaign's look.

#include "frame/cameras/AbstractManualCamera.h"

#include <functional>

namespace engine {
class PostProcessLayer;
}

namespace game {

class MapCamera : public AbstractManualCamera {
public:
    std::string_view TAG() const override { return "MapCamera"; }

    /// Set in the scene: the map picture; its sprite's world bounds are the map's extent.
    engine::Handle<engine::GameObject> MapGameObject;

    void OnCreate() override;
    void OnStart() override;

    /// Glides to the bounded position for (x, y) in GO_TO_DURATION with OutCubic; then the callback.
    void GoTo(float x, float y, std::function<void()> callback = nullptr);
    /// The bounded position for the point differs from where the camera is.
    bool NeedsToMoveToReachPoint(float x, float y);
    /// Moves along the points of the object's Trail as a Catmull-Rom path (resolution 10, z kept)
    /// over `duration` seconds, as a glide that a touch stops. Nothing without a Trail or points.
    void FollowTrail(engine::GameObject* trailGameObject, float duration);
    /// Switches the post-processing layer (when the camera has one).
    void EnablePostProcessing(bool enabled);
    /// The layer on the camera's object, taken at creation; null without one.
    engine::PostProcessLayer* postProcessLayer() const;

    engine::Vec2 MapTopLeft() const { return mapTopLeft; }
    engine::Vec2 MapBottomRight() const { return mapBottomRight; }

protected:
    /// The left and bottom edges win: on a map narrower or lower than the screen the view sticks to them.
    engine::Vec2 GetFuturePosition(engine::Vec3 position) override;
    void OnMovedFromTouch(engine::Vec3, float) override {}
    void OnKillAnimations() override {}

private:
    engine::Handle<engine::PostProcessLayer> postProcessLayer_;
    engine::Vec2 mapTopLeft;
    engine::Vec2 mapTopRight;
    engine::Vec2 mapBottomLeft;
    engine::Vec2 mapBottomRight;
};

} // namespace game
