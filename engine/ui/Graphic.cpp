/*
 * Finds a graphic's canvas and decides whether a screen point hits it, by taking the point back
 * through the inverse of the drawing matrix and testing it in local units.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // Does not stop at the first canvas: the last one found is the outermost.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            found = c;
    return found;
}

namespace {
bool Invertible(const Transform::Affine& m) {
    // The determinant is near 0 when a scale of 0 flattens the graphic; there is no inverse then
    // and nothing to hit.
    return std::fabs(m.a * m.d - m.b * m.c) >= 1e-12f;
}
} // namespace

bool Graphic::HitTest(Vec2 screenPoint, const Transform::Affine& screenFromLocal, const Rect& rect) {
    if (!Invertible(screenFromLocal))
        return false;
    return rect.Contains(screenFromLocal.Inverse().Apply(screenPoint).xy());
}

bool Graphic::CatchesPress(Vec2 screenPoint, const Transform::Affine& screenFromLocal,
                           const Rect& rect) const {
    if (!Invertible(screenFromLocal))
        return false;
    const Vec2 local = screenFromLocal.Inverse().Apply(screenPoint).xy();
    const Padding& p = raycastPadding_;
    // Positive padding shrinks the area: width 100 with left 10 and right 20 leaves 70. Padding
    // larger than the rectangle gives a negative size, which never catches a press.
    const Rect area{rect.x + p.left, rect.y + p.bottom, rect.width - p.left - p.right,
                    rect.height - p.bottom - p.top};
    return area.width >= 0.0f && area.height >= 0.0f && area.Contains(local) &&
           IsRaycastLocationValid(local, rect);
}

bool Graphic::IsRaycastLocationValid(Vec2, const Rect&) const {
    return true;
}

} // namespace engine
