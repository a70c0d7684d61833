#pragma once
// The root of an interface tree. Its children (objects with RectTransforms and graphics) are laid
// out in canvas units: the 1080 x 1920 reference resolution scaled to the canvas's screen area by
// a width-or-height match, like a canvas scaler (match 0 follows the width, 1 the height).
//
// A ScreenSpaceOverlay canvas covers the whole screen and is drawn after every camera, by sorting
// layer and order; its world space is screen pixels. A ScreenSpaceCamera canvas covers its world
// camera's letterboxed area, stands `planeDistance` in front of that camera and takes part in the
// camera's sort like a sprite, by its sorting layer and order; without an enabled camera it acts
// as an overlay. The canvas places its own transform; game code does not move it.
//
// Graphics draw in hierarchy order (a later sibling over an earlier one, children over parents).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

#include <string>
#include <vector>

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component, public Drawable {
public:
    static constexpr float DEFAULT_PLANE_DISTANCE = 100.0f;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    /// World units in front of the world camera.
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Canvas units the layout is authored for, 1080 x 1920.
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
    /// 0 scales with the screen width, 1 with its height, in between blends the two (logarithmically).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }

    /// The camera the canvas is drawn by: its world camera in ScreenSpaceCamera mode while that
    /// camera is enabled; null otherwise (then it is an overlay).
    Camera* activeCamera() const;
    /// Screen pixels covered: the whole screen, or the camera's letterboxed area.
    Rect pixelRect() const;
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// Size of the canvas in canvas units.
    Vec2 size() const;

    /// No canvas above it in the hierarchy; only root canvases draw and place themselves.
    bool isRootCanvas() const;
    /// The outermost canvas of this object's tree.
    Canvas* rootCanvas();
    /// Map from the canvas's world space to screen pixels (identity for overlays).
    Transform::Affine WorldToScreenMatrix() const;
    /// Places the canvas object for the current screen and camera.
    void UpdateRootTransform();
    /// The topmost enabled raycast-target graphic under a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint);
    /// True when this canvas is drawn before `other` (so `other` is above it).
    bool DrawsBelow(const Canvas& other) const;

    /// Enabled canvases of the current engine.
    static const std::vector<Canvas*>& EnabledCanvases();

    void OnEnable() override;
    void OnDisable() override;

    DrawSpace drawSpace() const override;
    const Camera* drawCamera() const override { return activeCamera(); }
    int drawLayer() const override;
    int drawOrder() const override { return sortingOrder_; }
    void Draw(RenderContext& context, const Camera* camera) override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera_;
    float planeDistance_ = DEFAULT_PLANE_DISTANCE;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    Vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
};

} // namespace engine
