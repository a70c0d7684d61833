/*
 * Sets the standard view size at start and fits the viewport to the safe area on the first update.
 * Later updates compare the screen size with the one last fitted; on a change they restore the
 * unfitted viewport and fit again. Subclasses that override OnStart or OnUpdate must call these
 * versions, which also find the camera they use.
 */
#include "frame/cameras/SimpleCamera.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "frame/cameras/MainCameraHolder.h"
#include "frame/core/LogManager.h"

#include <cmath>

namespace game {

engine::Vec2 SimpleCamera::GetCameraRectSize() const {
    engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr)
        return {};
    engine::Rect r = camera->rect();
    return {r.width, r.height};
}

void SimpleCamera::OnStart() {
    mainCamera = MainCameraHolder::Instance().MainCamera();
    if (engine::Camera* camera = mainCamera.Get())
        camera->SetOrthographicSize(ORTHOGRAPHIC_SIZE);
    else
        LogManager::Instance().LogWarning(TAG(), "No main camera");
}

void SimpleCamera::OnUpdate() {
    if (!isViewportChecked) {
        // Saved before the first fit, because fitting an already narrowed rectangle would narrow
        // it further.
        if (engine::Camera* camera = mainCamera.Get())
            unfittedRect = camera->rect();
        AdjustViewportForLargeScreens();
        return;
    }
    // A phone's screen never changes size; a desktop window does, and a viewport fitted for its old
    // shape would shrink the portrait frame in the new one.
    if (engine::Screen::width() != fittedWidth || engine::Screen::height() != fittedHeight) {
        if (engine::Camera* camera = mainCamera.Get())
            camera->SetRect(unfittedRect);
        isViewportAdjusted = false;
        AdjustViewportForLargeScreens();
    }
}

engine::Rect SimpleCamera::FitViewport(const engine::Rect& s, const engine::Rect& r) {
    // The safe width rescaled to a height of 1920. An area of 1536 x 2048 at the origin gives
    // 1440, which is 360 too wide: the excess is 0.25, so a full viewport starts at x = 0.125 and
    // is 0.75 wide.
    const float safeWidth = (s.width - s.x) * REFERENCE_HEIGHT / s.height;
    // Rounded up to the next thousandth: an s.y of 50 gives 0.027.
    const float bottomInset = std::ceil(s.y / REFERENCE_HEIGHT * 1000.0f) / 1000.0f;
    if (safeWidth > REFERENCE_WIDTH) {
        const float excess = (safeWidth - REFERENCE_WIDTH) / safeWidth;
        return {excess / 2.0f, r.y, r.width - excess, r.height - bottomInset};
    }
    if (bottomInset > 0.0f)
        return {r.x, r.y, r.width, r.height - bottomInset};
    return {};
}

void SimpleCamera::AdjustViewportForLargeScreens() {
    const engine::Rect safeArea = engine::Screen::safeArea();
    engine::Camera* camera = mainCamera.Get();
    // A safe area with no height says nothing about the screen's shape: the viewport is left alone.
    if (camera != nullptr && safeArea.height > 0.0f) {
        const engine::Rect fitted = FitViewport(safeArea, camera->rect());
        if (fitted != engine::Rect{}) {
            isViewportAdjusted = true;
            MainCameraHolder::Instance().SetCameraRect(fitted);
        }
    }
    // Worked out even when the viewport is left alone. For 1536 x 2048 the limit is about 2731, so
    // the flag is true.
    viewportMatchesHeight = safeArea.height < safeArea.width * REFERENCE_HEIGHT / REFERENCE_WIDTH;
    // Set even when nothing needed fitting, so that CanvasScaleAdapter's wait can end.
    isViewportChecked = true;
    fittedWidth = engine::Screen::width();
    fittedHeight = engine::Screen::height();
}

} // namespace game
