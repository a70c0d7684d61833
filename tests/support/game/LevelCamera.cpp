/*
 * Makes the camera object for a level test and registers its camera as the main one, so that code
 * asking MainCameraHolder finds it.
 */
#include "tests/support/game/LevelCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"

namespace game::testing {

engine::Camera* LevelCamera::Add(engine::GameObject** object) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.5f);
    MainCameraHolder::Instance().SetMainCamera(camera);
    // The object is handed out just to callers that ask for it.
    if (object != nullptr)
        *object = cameraObject;
    return camera;
}

} // namespace game::testing
