/*
 * Moves the rectangle's four corners one by one through the frame, so rotation and uneven scale
 * reach the outline without separate handling.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_)
        return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Transform::Affine& toFrame, ShapeSet& out) const {
    // Half extents: the default 1 by 1 size puts corners 0.5 either side of the offset.
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    Vec2 corners[4] = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = toFrame.Apply(Vec3(corners[i]));
        points[i] = {p.x, p.y};
    }
    out.AddPolygon(points, 4);
}

} // namespace engine
