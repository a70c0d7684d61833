#pragma once
// A rectangle of `size` centred on the offset, in the object's local space.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    /// Takes effect at once, also while the collider touches others.
    void SetSize(Vec2 size);

    void BuildShapes(const Transform::Affine& toFrame, ShapeSet& out) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

} // namespace engine
