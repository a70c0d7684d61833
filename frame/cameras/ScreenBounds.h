#pragma once
// Four collider walls just outside the visible area ("TopBound", "BottomBound", "RightBound",
// "LeftBound"), built once on the component's first late step, after every per-frame step of that
// frame, so that the camera has taken its place. The zapper rebounds on them by name.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace game {

class ScreenBounds : public engine::Component {
public:
    static constexpr const char* TOP_BOUND = "TopBound";
    static constexpr const char* BOTTOM_BOUND = "BottomBound";
    static constexpr const char* RIGHT_BOUND = "RightBound";
    static constexpr const char* LEFT_BOUND = "LeftBound";

    /// Thickness of each wall in world units, usually 2.
    float Width = 2.0f;
    /// The camera whose view the walls surround (set in the scene).
    engine::Handle<engine::Camera> mainCamera;

    void OnLateUpdate() override;

    engine::Vec2 screenSize() const { return screenSize_; }
    engine::GameObject* topBound() const { return topBound_.Get(); }
    engine::GameObject* bottomBound() const { return bottomBound_.Get(); }
    engine::GameObject* leftBound() const { return leftBound_.Get(); }
    engine::GameObject* rightBound() const { return rightBound_.Get(); }

private:
    engine::GameObject* MakeWall(const char* name);

    engine::Vec2 screenSize_;
    engine::Handle<engine::GameObject> topBound_;
    engine::Handle<engine::GameObject> bottomBound_;
    engine::Handle<engine::GameObject> leftBound_;
    engine::Handle<engine::GameObject> rightBound_;
    bool built = false;
};

} // namespace game
