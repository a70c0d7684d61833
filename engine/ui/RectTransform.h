#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle (or the canvas):
// the anchors are fractions of the parent rectangle, the pivot a fraction of this one, and
//   size     = parent size * (anchorMax - anchorMin) + sizeDelta
//   position = the point of the anchor rectangle at the pivot's fraction + anchoredPosition,
// the position being where the pivot sits in the parent's space. Units are canvas units (1080 x
// 1920 reference pixels on a root canvas).
//
// The layout is written into the object's Transform (local x and y), so rotation, scale and the
// transform hierarchy apply as to any object; moving the transform's local position moves the
// anchored position with it. A new RectTransform starts at anchored position (0, 0), whatever the
// transform held before.

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <array>

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    /// A new object under `parent` with a rectangle set from the anchors, pivot, size and position.
    static RectTransform* CreateObject(const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                                       Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    /// Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    /// Lower-left corner relative to the lower-left anchor point.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    /// Upper-right corner relative to the upper-right anchor point.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);

    /// The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    /// Corners in world space: lower left, upper left, upper right, lower right. World space is
    /// screen pixels on an overlay canvas and world units on a camera canvas.
    std::array<Vec3, 4> GetWorldCorners();
    /// Axis-aligned bounds of the world corners.
    Rect GetWorldRect();
    /// Axis-aligned bounds of the corners on screen, in pixels.
    Rect GetScreenRect();
    /// Whether a screen point (pixels) lies inside the rectangle as drawn (rotation included).
    bool ContainsScreenPoint(Vec2 screenPoint);
    /// The point of this rectangle's local space under a screen point.
    Vec2 ScreenPointToLocalPoint(Vec2 screenPoint);
    /// Map from this rectangle's local space to screen pixels.
    Transform::Affine LocalToScreenMatrix();

    /// The root canvas this rectangle belongs to, or null.
    Canvas* canvas() const;
    /// Writes the layout into the transform's local position; the canvas does this for every
    /// rectangle before drawing.
    void ApplyLayout();
    /// The same, with the parent's rectangle already known (tree walks pass it down); returns rect().
    Rect ApplyLayoutIn(const Rect& parentRect);
    /// Brings the layout of every rectangle above this one, and this one, up to date.
    void RefreshLayout();

private:
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;
    Vec2 AnchorReference(const Rect& parent) const;
    void Sync() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    // The anchored position is the truth; the transform's local position is written from it, and a
    // local position changed by someone else is read back into it.
    mutable Vec2 anchoredPosition_;
    mutable Vec2 writtenLocal_;
    mutable Vec2 writtenReference_;
    mutable bool written_ = false;
};

} // namespace engine
