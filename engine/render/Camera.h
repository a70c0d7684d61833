#pragma once
// An orthographic camera looking along +z at the world plane. Its view is `orthographicSize` world
// units from the centre to the top edge, centred on the camera's position (rotation is not used).
//
// The screen area a camera draws, `pixelRect`, is its normalised viewport rectangle `rect` on the
// screen, narrowed to the 9:16 portrait reference and centred: other window shapes get black bars
// (letterboxing). Screen pixels have their origin at the lower left; viewport points run from
// (0, 0) at the lower left of pixelRect to (1, 1) at its upper right.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

#include <cstdint>

namespace engine {

class RenderRegistry;

enum class CameraClearFlags {
    /// Fill pixelRect with the background colour before drawing.
    SolidColor,
    /// Draw over what earlier cameras drew.
    Depth,
    Nothing,
};

class Camera : public Component {
public:
    /// Width over height of the portrait reference screen (1080 x 1920).
    static constexpr float REFERENCE_ASPECT = 1080.0f / 1920.0f;

    Camera();
    ~Camera() override;

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera (by creation), else null.
    static Camera* main();

    /// Half the view height in world units; usually 5, 9.5 in levels.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    /// Every camera here is orthographic.
    bool orthographic() const { return true; }

    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    /// Cameras draw in increasing depth (then creation) order.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    /// Normalised viewport rectangle on the screen, (0, 0, 1, 1) by default.
    Rect rect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    /// Screen pixels this camera draws: `rect` on the current screen, letterboxed to 9:16.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    /// Width over height of pixelRect (9/16 unless the viewport is degenerate).
    float aspect() const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;

    /// Screen pixels of a world point; z is the distance in front of the camera (world z - camera z).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// World point under a screen position; its z is the camera's z plus the screen point's z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    /// The 2D map from world x, y to screen pixels.
    Transform::Affine WorldToScreenMatrix() const;

    /// The largest rectangle of the given width/height ratio centred in `area`.
    static Rect Letterbox(Rect area, float aspect);

    uint64_t creationSequence() const { return sequence_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Black();
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    uint64_t sequence_;
    RenderRegistry* registry_ = nullptr;
};

} // namespace engine
