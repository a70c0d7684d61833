/*
 * Places one circle at the transformed offset; with axis scales 2 and 3, a radius of 0.5 becomes
 * 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_)
        return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Transform::Affine& toFrame, ShapeSet& out) const {
    Vec3 c = toFrame.Apply(Vec3(offset()));
    out.AddCircle({c.x, c.y}, radius_ * MaxScale(toFrame));
}

} // namespace engine
