#include "tests/support/game/GameEngineFixture.h"

#include "app/GameBindings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"

namespace game::testing {

void GameEngineFixture::OnStarted() {
    cameraObject = nullptr;
    camera = nullptr;
    GameBindings::Install();
}

engine::Camera* GameEngineFixture::AddMainCamera() {
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.5f);
    MainCameraHolder::Instance().SetMainCamera(camera);
    return camera;
}

} // namespace game::testing
