#pragma once
// Base of what an interface object shows (Image, Text): a colour, whether it catches the pointer,
// and how it draws itself inside its object's RectTransform. A graphic without a RectTransform on
// its object shows nothing and catches nothing.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"

namespace engine {

class Canvas;
class RectTransform;
class RenderContext;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Catches pointer presses (and hides what lies below from them).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    /// How far in from each edge of its rectangle the touch area starts, in canvas units (negative
    /// widens it): left, bottom, right, top.
    struct Padding {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    Padding raycastPadding() const { return raycastPadding_; }
    void SetRaycastPadding(Padding padding) { raycastPadding_ = padding; }

    RectTransform* rectTransform() const;
    /// The root canvas that draws it, or null.
    Canvas* canvas() const;

    /// Draws the graphic in `rect` (its RectTransform's rectangle, in local space); `screenFromLocal`
    /// maps its object's local space to screen pixels.
    virtual void DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal,
                             const Rect& rect) = 0;
    /// Whether a screen point lies on the rectangle as drawn.
    static bool HitTest(Vec2 screenPoint, const Transform::Affine& screenFromLocal, const Rect& rect);
    /// Whether a press at the screen point lands on the graphic: inside its padded touch area, where
    /// IsRaycastLocationValid also agrees.
    bool CatchesPress(Vec2 screenPoint, const Transform::Affine& screenFromLocal, const Rect& rect) const;
    /// Whether a point of its rectangle (local space) takes the press; every point does by default.
    virtual bool IsRaycastLocationValid(Vec2 localPoint, const Rect& rect) const;

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Padding raycastPadding_;
};

} // namespace engine
