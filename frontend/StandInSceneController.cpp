/*
 * Ignores input until the door callback has run, then turns the first press or key into a single
 * scene load.
 */
#include "frontend/StandInSceneController.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

void StandInSceneController::OnStart() {
    SceneBase::OnStart();
    OpenDoor([this] { doorOpen = true; });
}

void StandInSceneController::OnUpdate() {
    SceneBase::OnUpdate();
    if (!doorOpen || leaving || NextScene.empty())
        return;
    // A press over the interface does not count, so buttons keep their own clicks; the keys count
    // either way.
    bool tapped = engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUI();
    bool key = engine::Input::GetKeyDown(engine::KeyCode::Space) ||
               engine::Input::GetKeyDown(engine::KeyCode::Return);
    if (tapped || key) {
        leaving = true;
        CloseDoorAndLoadScene(NextScene);
    }
}

void StandInSceneController::OnBackPressed() {
    Quit();
}

} // namespace game
