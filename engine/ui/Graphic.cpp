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
    for (const Transform* t = &transform(); t != nullptr; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            found = c;
    return found;
}

bool Graphic::HitTest(Vec2 screenPoint, const Transform::Affine& screenFromLocal, const Rect& rect) {
    if (std::fabs(screenFromLocal.a * screenFromLocal.d - screenFromLocal.b * screenFromLocal.c) < 1e-12f)
        return false;
    return rect.Contains(screenFromLocal.Inverse().Apply(screenPoint).xy());
}

} // namespace engine
