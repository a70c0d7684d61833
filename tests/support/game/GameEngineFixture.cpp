/*
 * Adds the game's bindings and, on request, the level's camera to the engine fixture.
 */
#include "tests/support/game/GameEngineFixture.h"

#include "app/GameBindings.h"
#include "tests/support/game/LevelCamera.h"

namespace game::testing {

void GameEngineFixture::OnStarted() {
    // The last engine's camera died with it.
    cameraObject = nullptr;
    camera = nullptr;
    GameBindings::Install();
}

engine::Camera* GameEngineFixture::AddMainCamera() {
    camera = LevelCamera::Add(&cameraObject);
    return camera;
}

} // namespace game::testing
