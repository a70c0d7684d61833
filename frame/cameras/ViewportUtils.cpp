/*
 * Each conversion fetches the main camera anew, so a camera swapped between calls is picked up
 * without any reset. Depth is supplied here rather than taken from the caller's z, which keeps the
 * results tied to the flat world the cameras look at. The size and off-screen helpers are built by
 * chaining the basic conversions, while GetScreenSize and GetWorldHeight need no camera.
 */
#include "frame/cameras/ViewportUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "frame/cameras/MainCameraHolder.h"

#include <cmath>
#include <string>

namespace game {

namespace {

// The operation name goes into the log text, so pass the public method's name. The result may be
// null after logging, and callers must test it before use.
engine::Camera* MainCameraOrLog(const char* operation) {
    engine::Camera* camera = MainCameraHolder::Instance().MainCamera();
    if (camera == nullptr)
        engine::Log::Error(ViewportUtils::TAG, std::string(operation) + ": no main camera");
    return camera;
}

// Callers negate this: a camera at z = -10 gives a depth of 10, which reaches the plane z = 0.
float CameraZ(const engine::Camera& camera) {
    return camera.transform().position().z;
}

} // namespace

engine::Vec3 ViewportUtils::GetScreenToWorldPoint(engine::Vec3 screenPoint) {
    engine::Camera* camera = MainCameraOrLog("GetScreenToWorldPoint");
    if (camera == nullptr)
        return {};
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, -CameraZ(*camera)});
}

engine::Vec3 ViewportUtils::GetWorldToScreenPoint(engine::Vec3 worldPoint) {
    engine::Camera* camera = MainCameraOrLog("GetWorldToScreenPoint");
    if (camera == nullptr)
        return {};
    return camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, -CameraZ(*camera)});
}

engine::Vec3 ViewportUtils::GetAdjustedWorldToScreenPoint(engine::Vec3 worldPoint) {
    engine::Vec3 screen = GetWorldToScreenPoint(worldPoint);
    // Moves the origin to the middle of the screen: at 1080 by 1920, pixel (540, 960) becomes (0,
    // 0). The depth passes through unchanged.
    return {screen.x - static_cast<float>(engine::Screen::width()) / 2.0f,
            screen.y - static_cast<float>(engine::Screen::height()) / 2.0f, screen.z};
}

engine::Vec2 ViewportUtils::GetWorldToViewportPoint(engine::Vec3 worldPoint) {
    engine::Camera* camera = MainCameraOrLog("GetWorldToViewportPoint");
    if (camera == nullptr)
        return {};
    engine::Vec3 viewport = camera->WorldToViewportPoint({worldPoint.x, worldPoint.y, 0.0f});
    return {viewport.x, viewport.y};
}

engine::Vec2 ViewportUtils::GetViewportToWorldPoint(engine::Vec2 viewportPosition) {
    engine::Camera* camera = MainCameraOrLog("GetViewportToWorldPoint");
    if (camera == nullptr)
        return {};
    engine::Vec3 world =
        camera->ViewportToWorldPoint({viewportPosition.x, viewportPosition.y, -CameraZ(*camera)});
    return {world.x, world.y};
}

engine::Vec2 ViewportUtils::GetCameraScreenSize() {
    engine::Camera* camera = MainCameraOrLog("GetCameraScreenSize");
    if (camera == nullptr)
        return {};
    // The engine letterboxes every camera to the portrait reference, so the pixel rectangle (not
    // the bare normalised rectangle times the screen) is the viewport as drawn.
    engine::Rect pixels = camera->pixelRect();
    return {pixels.width, pixels.height};
}

engine::Vec3 ViewportUtils::GetScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 0.0f};
}

engine::Vec3 ViewportUtils::GetScreenSizeWorldDimensions() {
    // Rejecting an empty screen first keeps the divisions below away from zero.
    engine::Vec3 screen = GetScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return {};
    engine::Vec3 corner = GetScreenToWorldPoint({screen.x, screen.y, 0.0f});
    engine::Vec2 cameraSize = GetCameraScreenSize();
    // The corner is a position, not a difference, so it equals a half extent only with the camera
    // at the origin. Each axis is scaled by the drawn share of the screen: a corner y of 10 with
    // 1800 of 2000 pixels drawn gives 9.
    return {corner.x * cameraSize.x / screen.x, corner.y * cameraSize.y / screen.y, corner.z};
}

float ViewportUtils::GetWorldHeight(engine::RectTransform& rectTransform) {
    auto corners = rectTransform.GetWorldCorners();
    // The full three-dimensional length is taken, so a rotated rectangle still gives the length of
    // its edge.
    engine::Vec3 d = corners[1] - corners[0];
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool ViewportUtils::IsWorldPointOutOfScreen(engine::Vec3 worldPoint) {
    // Testing here makes the log name this operation instead of the inner conversion.
    if (MainCameraHolder::Instance().MainCamera() == nullptr) {
        MainCameraOrLog("IsWorldPointOutOfScreen");
        return false;
    }
    return IsOutOfScreen(GetWorldToViewportPoint(worldPoint));
}

bool ViewportUtils::IsOutOfScreen(engine::Vec2 viewportPoint) {
    // The comparisons are strict, so a point exactly on the margin is still on screen: x = 1.04 is
    // in, 1.06 is out.
    return viewportPoint.x < -OUT_OF_SCREEN_MARGIN || viewportPoint.x > 1.0f + OUT_OF_SCREEN_MARGIN ||
           viewportPoint.y < -OUT_OF_SCREEN_MARGIN || viewportPoint.y > 1.0f + OUT_OF_SCREEN_MARGIN;
}

} // namespace game
