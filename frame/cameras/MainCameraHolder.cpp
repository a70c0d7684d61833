/*
 * Shares one handle to the main camera through an instance obtained from the current engine.
 * Without a camera, size queries return the default vector and rectangle changes are dropped.
 */
#include "frame/cameras/MainCameraHolder.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace game {

MainCameraHolder& MainCameraHolder::Instance() {
    return engine::Engine::Current().Local<MainCameraHolder>();
}

// Begins with the engine's own main camera, until SetMainCamera replaces it.
MainCameraHolder::MainCameraHolder() : mainCamera_(engine::Camera::main()) {}

engine::Vec2 MainCameraHolder::GetCameraRectSize() const {
    engine::Camera* camera = mainCamera_.Get();
    if (camera == nullptr)
        return {};
    engine::Rect r = camera->rect();
    return {r.width, r.height};
}

void MainCameraHolder::SetCameraRect(const engine::Rect& rect) {
    if (engine::Camera* camera = mainCamera_.Get())
        camera->SetRect(rect);
}

} // namespace game
