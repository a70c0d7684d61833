#pragma once
// A capsule inside the rectangle of `size` centred on the offset: two half circles joined by a
// straight part along `direction`. When the size along the direction is no longer than across it,
// the capsule is a circle as wide as the size across it. Built from a box and two circles on the object's
// body.

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    /// Takes effect at once, also while the collider touches others.
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void BuildShapes(const Transform::Affine& toFrame, ShapeSet& out) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
