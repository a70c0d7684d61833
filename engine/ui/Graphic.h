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

    RectTransform* rectTransform() const;
    /// The root canvas that draws it, or null.
    Canvas* canvas() const;

    /// Draws the graphic in `rect` (its RectTransform's rectangle, in local space); `screenFromLocal`
    /// maps its object's local space to screen pixels.
    virtual void DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal,
                             const Rect& rect) = 0;
    /// Whether a screen point lies on the rectangle as drawn.
    static bool HitTest(Vec2 screenPoint, const Transform::Affine& screenFromLocal, const Rect& rect);

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

} // namespace engine
