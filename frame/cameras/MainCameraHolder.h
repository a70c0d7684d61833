#pragma once
// Keeps the engine's main camera for everyone; every scene controller sets it again at creation.

#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
}

namespace game {

class MainCameraHolder {
public:
    static constexpr const char* TAG = "MainCameraHolder";

    static MainCameraHolder& Instance();
    MainCameraHolder();

    engine::Camera* MainCamera() const { return mainCamera_.Get(); }
    void SetMainCamera(engine::Camera* camera) { mainCamera_ = camera; }
    /// Width and height of the main camera's normalised viewport rectangle.
    engine::Vec2 GetCameraRectSize() const;
    /// Sets the main camera's normalised viewport rectangle.
    void SetCameraRect(const engine::Rect& rect);

private:
    engine::Handle<engine::Camera> mainCamera_;
};

} // namespace game
