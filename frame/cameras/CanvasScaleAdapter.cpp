/*
 * Chooses whether a canvas scales with the screen's width or height. A routine started in OnStart
 * waits until the main camera's SimpleCamera has run its fit, reads the result into the canvas's
 * match value, then sets isAdjusted and disables the component.
 */
#include "frame/cameras/CanvasScaleAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/cameras/SimpleCamera.h"

namespace game {

namespace {

// The viewport fit of the main camera, when there is one yet.
SimpleCamera* MainSimpleCamera() {
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    return camera == nullptr ? nullptr : camera->GetComponent<SimpleCamera>();
}

} // namespace

void CanvasScaleAdapter::OnStart() {
    StartRoutine(WaitForViewportThenAdapt());
}

engine::Routine CanvasScaleAdapter::WaitForViewportThenAdapt() {
    co_await engine::WaitUntil{[] {
        SimpleCamera* camera = MainSimpleCamera();
        return camera != nullptr && camera->IsViewportChecked();
    }};
    SimpleCamera* camera = MainSimpleCamera();
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    // When the fit changed nothing, the canvas keeps its own match value, yet isAdjusted is still
    // set below.
    if (camera != nullptr && camera->IsViewportAdjusted() && canvas != nullptr)
        canvas->SetMatchWidthOrHeight(camera->ViewportMatchesHeight() ? 1.0f : 0.0f);
    isAdjusted = true;
    SetEnabled(false);
}

} // namespace game
