#pragma once
// Conversions between screen pixels, viewport fractions and world units through the main camera
// (MainCameraHolder), and the off-screen test the enemies and effects use. Without a main camera
// every conversion answers zero (and the off-screen tests false) after an error in the log.

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {
class RectTransform;
}

namespace game {

class ViewportUtils {
public:
    static constexpr const char* TAG = "ViewportUtils";
    /// Viewport margin beyond each edge that still counts as on screen.
    static constexpr float OUT_OF_SCREEN_MARGIN = 0.05f;

    /// The world point under a screen position (pixels), on the plane z = 0 of the game's cameras.
    /// (Its z is ignored.)
    static engine::Vec3 GetScreenToWorldPoint(engine::Vec3 screenPoint);
    /// Screen pixels of the world point (x, y, -camera z).
    static engine::Vec3 GetWorldToScreenPoint(engine::Vec3 worldPoint);
    /// The same, from the screen centre.
    static engine::Vec3 GetAdjustedWorldToScreenPoint(engine::Vec3 worldPoint);
    /// Viewport x and y (0 to 1 over the camera's view) of the world point (x, y, 0).
    static engine::Vec2 GetWorldToViewportPoint(engine::Vec3 worldPoint);
    /// World x and y of a viewport position.
    static engine::Vec2 GetViewportToWorldPoint(engine::Vec2 viewportPosition);
    /// Pixels of the camera's viewport rectangle as drawn.
    static engine::Vec2 GetCameraScreenSize();
    /// Screen width and height in pixels, z 0.
    static engine::Vec3 GetScreenSize();
    /// Half extents of the visible world when the camera is centred on the origin.
    static engine::Vec3 GetScreenSizeWorldDimensions();
    /// Height in world units of an interface rectangle (its first two world corners apart).
    static float GetWorldHeight(engine::RectTransform& rectTransform);
    /// More than 5 % of the view beyond an edge.
    static bool IsWorldPointOutOfScreen(engine::Vec3 worldPoint);
    static bool IsOutOfScreen(engine::Vec2 viewportPoint);
};

} // namespace game
