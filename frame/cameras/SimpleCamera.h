#pragma once
// The camera component of every scene: sets the standard view size and, on its first frame, fits
// the main camera's viewport to the screen's safe area for the 1080 x 1920 portrait reference
// (narrowed and centred on wider screens, lowered at the top by a bottom inset). A window resized
// on the desktop is fitted again, from the viewport the first fit started from.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

#include <string_view>

namespace engine {
class Camera;
}

namespace game {

class SimpleCamera : public engine::Component {
public:
    /// Half the view height in world units.
    static constexpr float ORTHOGRAPHIC_SIZE = 9.5f;
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    virtual std::string_view TAG() const { return "SimpleCamera"; }

    /// The viewport was changed by the fit.
    bool IsViewportAdjusted() const { return isViewportAdjusted; }
    /// The fit has run (after the first frame); the canvas scale adapter waits for it.
    bool IsViewportChecked() const { return isViewportChecked; }
    /// The safe area is wider than the reference ratio.
    bool ViewportMatchesHeight() const { return viewportMatchesHeight; }

    /// Width and height of the main camera's normalised viewport rectangle.
    engine::Vec2 GetCameraRectSize() const;

    void OnStart() override;
    void OnUpdate() override;

protected:
    void AdjustViewportForLargeScreens();

    engine::Handle<engine::Camera> mainCamera;

private:
    /// The rectangle the fit makes of the current viewport `r`; the zero rectangle when none.
    static engine::Rect FitViewport(const engine::Rect& safeArea, const engine::Rect& r);

    bool isViewportAdjusted = false;
    bool isViewportChecked = false;
    /// The viewport before the fit and the screen size it was fitted for.
    engine::Rect unfittedRect;
    int fittedWidth = 0;
    int fittedHeight = 0;
    bool viewportMatchesHeight = false;
};

} // namespace game
