#pragma once
// A circle of `radius` around the offset.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    /// Takes effect at once, also while the collider touches others.
    void SetRadius(float radius);

    void BuildShapes(const Transform::Affine& toFrame, ShapeSet& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
