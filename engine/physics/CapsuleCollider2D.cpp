/*
 * Measures the size along the frame's axes, then emits either one circle or a box with a circle at
 * each end; those three pieces fill a ShapeSet.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
    if (size == size_)
        return;
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == direction_)
        return;
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const Transform::Affine& toFrame, ShapeSet& out) const {
    // The frame's axes: their lengths scale the size, their directions turn the capsule.
    Vec2 axisX{toFrame.a, toFrame.b};
    Vec2 axisY{toFrame.c, toFrame.d};
    float scaleX = axisX.Magnitude();
    float scaleY = axisY.Magnitude();
    axisX = axisX.Normalized();
    axisY = axisY.Normalized();
    float width = std::fabs(size_.x) * scaleX;
    float height = std::fabs(size_.y) * scaleY;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    Vec2 along = vertical ? axisY : axisX;
    Vec2 across = vertical ? axisX : axisY;
    float radius = (vertical ? width : height) * 0.5f;
    // Half the distance between the cap centres: a vertical 0.5 by 1 capsule at scale 1 has radius
    // 0.25 and half 0.25.
    float half = (vertical ? height : width) * 0.5f - radius;
    Vec3 c3 = toFrame.Apply(Vec3(offset()));
    Vec2 center{c3.x, c3.y};
    // A very short straight part could give box edges that AddPolygon refuses. A small positive
    // half is added to the radius; a negative one counts as 0, so a horizontal 0.5 by 1 capsule
    // becomes a circle of radius 0.5.
    if (half <= 0.005f) {
        out.AddCircle(center, radius + std::max(half, 0.0f));
        return;
    }
    Vec2 a = center + along * half;
    Vec2 b = center - along * half;
    Vec2 box[4] = {b - across * radius, b + across * radius, a + across * radius, a - across * radius};
    out.AddPolygon(box, 4);
    out.AddCircle(a, radius);
    out.AddCircle(b, radius);
}

} // namespace engine
