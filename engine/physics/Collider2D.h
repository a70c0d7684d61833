#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is enabled on an active
// object: it then has fixtures in the PhysicsWorld, on the body of its object (the object's
// Rigidbody2D, or a body of its own that follows the transform, so objects moved by code still
// meet triggers). Its category is the object's layer. Colliders of one object never touch each other.
//
// Shapes follow the transform's world position, z rotation and scale (a circle takes the larger of
// the two scales). Resizing at run time keeps the contacts that still touch.

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <span>
#include <vector>

class b2Fixture;

namespace engine {

class Rigidbody2D;
struct ContactFilter2D;

class Collider2D : public Component {
public:
    /// One convex piece of an outline, in the frame it was built for.
    struct Shape {
        enum class Kind { Circle, Polygon };
        Kind kind = Kind::Circle;
        Vec2 center;
        float radius = 0.0f;
        std::array<Vec2, 4> points{};
        int pointCount = 0;
    };
    /// Pieces too small for the physics engine to tell apart are left out.
    struct ShapeSet {
        static constexpr int kMaxShapes = 3;
        std::array<Shape, kMaxShapes> shapes{};
        int count = 0;
        void AddCircle(Vec2 center, float radius);
        void AddPolygon(const Vec2* points, int pointCount);
    };

    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Centre of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// The Rigidbody2D on this object, or null.
    Rigidbody2D* attachedRigidbody() const;

    /// World bounding box of the outline where the transform is now (also while disabled).
    Rect bounds() const;
    /// True when the world point lies inside; false while the collider is disabled or inactive.
    bool OverlapPoint(Vec2 point) const;
    /// Colliders overlapping this one, at most `results.size()` of them; see Physics2D::OverlapCollider.
    int OverlapCollider(const ContactFilter2D& filter, std::span<Collider2D*> results) const;
    int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results,
                        int maxResults) const;

    /// The outline, with `toFrame` taking the collider's local space to the wanted frame.
    virtual void BuildShapes(const Transform::Affine& toFrame, ShapeSet& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this after a change of size.
    void ShapeChanged();
    /// Larger of the two axis scales of a frame (what a circle's radius is multiplied by).
    static float MaxScale(const Transform::Affine& frame);

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsWorld* world_ = nullptr;
    PhysicsWorld::Body* body_ = nullptr;
    std::array<b2Fixture*, ShapeSet::kMaxShapes> fixtures_{};
    int fixtureCount_ = 0;
    int filterLayer_ = 0;
};

} // namespace engine
