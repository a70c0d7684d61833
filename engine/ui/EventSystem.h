#pragma once
// Routes the primary pointer to the interface: the topmost raycast-target graphic of all canvases
// under the pointer, and button clicks. The primary pointer is the first touch when there is one,
// else the mouse (its left button).
//
// Add it to the engine after the InputSystem, so that it reads the frame's fresh snapshot; clicks
// then run at the start of the frame, before the update hooks.

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"

namespace engine {

class Graphic;

class EventSystem : public EngineSystem {
public:
    /// The current engine's event system, or null.
    static EventSystem* Instance();

    /// True when the primary pointer is over a raycast-target graphic (image, button) of any canvas.
    static bool IsPointerOverUI();
    /// The topmost enabled raycast-target graphic under a screen point (pixels, origin at the lower
    /// left) over every canvas, or null.
    static Graphic* Raycast(Vec2 screenPoint);
    /// The button a press at the screen point reaches, or null.
    static Button* ButtonAt(Vec2 screenPoint);
    /// Where the primary pointer is, in screen pixels.
    static Vec2 PointerPosition();

    void BeginFrame() override;

    /// The button the pointer went down on and has not come up from yet.
    Button* pressedButton() const { return pressed_.Get(); }

private:
    Handle<Button> pressed_;
};

} // namespace engine
