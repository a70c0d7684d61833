#include "frame/touch/TouchScreen.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"

namespace game {

engine::Vec2 TouchScreen::PointerPosition() {
    if (engine::Input::touchCount() > 0)
        return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

engine::Vec3 TouchScreen::ToWorldPoint(engine::Vec2 screenPosition) {
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    if (camera == nullptr)
        camera = engine::Camera::main();
    if (camera == nullptr)
        return {screenPosition.x, screenPosition.y, 0.0f};
    // Taken at the camera's distance from z = 0, so the point lands on the game's plane.
    const float depth = -camera->transform().position().z;
    engine::Vec3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
    return {world.x, world.y, 0.0f};
}

} // namespace game
