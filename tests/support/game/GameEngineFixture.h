#pragma once
// The shared engine fixture for the game's tests: the engine fixture, and the game's bindings
// (GameBindings::Install) filled in once the engine and its systems exist, at every start and restart.

#include "tests/support/EngineFixture.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace game::testing {

class GameEngineFixture : public EngineFixture {
protected:
    using EngineFixture::EngineFixture;

    void OnStarted() override;

    /// The level's camera (LevelCamera): "Main Camera", tagged MainCamera, at (0, 0, -10),
    /// orthographic size 9.5, held by MainCameraHolder.
    engine::Camera* AddMainCamera();

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace game::testing
