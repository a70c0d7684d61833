#include "frame/touch/InteractionsUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

namespace {

bool SingleTouchIn(engine::TouchPhase phase) {
    return engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).phase == phase;
}

} // namespace

bool InteractionsUtils::IsTouchDown() {
    if (engine::EventSystem::IsPointerOverUI())
        return false;
    if (SingleTouchIn(engine::TouchPhase::Began))
        return true;
    return engine::Input::GetMouseButtonDown(0);
}

bool InteractionsUtils::IsTouchUp() {
    if (engine::EventSystem::IsPointerOverUI())
        return false;
    if (SingleTouchIn(engine::TouchPhase::Ended))
        return true;
    return engine::Input::GetMouseButtonUp(0);
}

bool InteractionsUtils::IsPressedDown() {
    if (engine::EventSystem::IsPointerOverUI())
        return false;
    return engine::Input::GetMouseButton(0);
}

} // namespace game
