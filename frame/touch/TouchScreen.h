#pragma once
// Where the pointer is and what lies under it in the world, for the touch detectors: screen pixels
// (origin at the lower left) taken to the world plane z = 0 through the main camera.

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace game {

class TouchScreen {
public:
    /// The first touch when there is one, else the mouse.
    static engine::Vec2 PointerPosition();
    /// The world point under a screen position, on the plane z = 0; the screen point itself when
    /// there is no camera to convert with.
    static engine::Vec3 ToWorldPoint(engine::Vec2 screenPosition);
};

} // namespace game
