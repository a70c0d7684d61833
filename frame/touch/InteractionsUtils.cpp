#include "frame/touch/InteractionsUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

namespace {

bool SingleTouchIn(engine::TouchPhase phase) {
    return engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == phase;
}

} // namespace

// The pointer's own state first: the UI is searched only when there is a touch to keep from it.
bool InteractionsUtils::IsTouchDown() {
    const bool down = SingleTouchIn(engine::TouchPhase::Began) || engine::Input::GetMouseButtonDown(0);
    return down && !engine::EventSystem::IsPointerOverUI();
}

bool InteractionsUtils::IsTouchUp() {
    const bool up = SingleTouchIn(engine::TouchPhase::Ended) || engine::Input::GetMouseButtonUp(0);
    return up && !engine::EventSystem::IsPointerOverUI();
}

bool InteractionsUtils::IsPressedDown() {
    return engine::Input::GetMouseButton(0) && !engine::EventSystem::IsPointerOverUI();
}

} // namespace game
