/*
 * Holds what the 2D shapes share: collecting pieces into a fixed-size set, passing changes on to
 * the physics world, and answering geometry queries. bounds and OverlapPoint rebuild the pieces
 * through the subclass's BuildShapes from the current transform, so they use no fixtures and
 * follow a move at once. A null world_ means there is no world to tell: setters then only store
 * the value, and OnDisable and the destructor have nothing to detach.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Box2D welds points closer than half its linear slop (0.005); smaller pieces cannot be built.
constexpr float kMinSize = 0.005f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace

void Collider2D::ShapeSet::AddCircle(Vec2 center, float radius) {
    // Written as a negated comparison so that a NaN radius is refused too, since every comparison
    // with NaN is false. A full set drops further pieces silently.
    if (count >= kMaxShapes || !(radius >= kMinSize) || !std::isfinite(center.x) || !std::isfinite(center.y))
        return;
    Shape& s = shapes[static_cast<size_t>(count++)];
    s.kind = Shape::Kind::Circle;
    s.center = center;
    s.radius = radius;
    s.pointCount = 0;
}

void Collider2D::ShapeSet::AddPolygon(const Vec2* points, int pointCount) {
    if (count >= kMaxShapes || pointCount < 3 || pointCount > 4)
        return;
    // Every edge long enough and the outline convex with some area.
    float area = 0.0f;
    for (int i = 0; i < pointCount; ++i) {
        Vec2 a = points[i];
        Vec2 b = points[(i + 1) % pointCount];
        // Only a is tested for being finite, because each b becomes a on a later turn or was the
        // first point already tested.
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || (b - a).Magnitude() < kMinSize)
            return;
        // Sums twice the signed area: a unit square gives 2 or -2 depending on its winding, hence
        // the fabs and the half below.
        area += Cross(a, b);
    }
    // Catches slivers whose edges are all long enough but which enclose almost nothing, such as
    // points nearly on one line.
    if (std::fabs(area) * 0.5f < kMinSize * kMinSize)
        return;
    Shape& s = shapes[static_cast<size_t>(count++)];
    s.kind = Shape::Kind::Polygon;
    s.pointCount = pointCount;
    for (int i = 0; i < pointCount; ++i)
        s.points[static_cast<size_t>(i)] = points[i];
    s.center = {};
    s.radius = 0.0f;
}

Collider2D::~Collider2D() {
    if (world_ != nullptr)
        world_->DetachCollider(*this, false);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    // Stored before the call because the world is handed the collider, not the new value.
    isTrigger_ = trigger;
    if (world_ != nullptr)
        world_->ColliderTriggerChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset)
        return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (world_ != nullptr)
        world_->ColliderShapeChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody2D>();
}

float Collider2D::MaxScale(const Transform::Affine& f) {
    // The lengths of the transformed x and y axes, so rotation does not affect the result.
    return std::max(std::sqrt(f.a * f.a + f.b * f.b), std::sqrt(f.c * f.c + f.d * f.d));
}

Rect Collider2D::bounds() const {
    ShapeSet set;
    BuildShapes(transform().LocalToWorld(), set);
    // With each piece refused as too small, the box shrinks to a zero-sized one at the transformed
    // offset.
    if (set.count == 0) {
        Vec3 p = transform().TransformPoint(Vec3(offset_));
        return {p.x, p.y, 0.0f, 0.0f};
    }
    // Starting from inverted infinities lets the first piece set both corners: a circle at (2, 1)
    // with radius 0.5 gives x 1.5, y 0.5, width 1, height 1.
    float inf = std::numeric_limits<float>::infinity();
    Vec2 lo{inf, inf};
    Vec2 hi{-inf, -inf};
    for (int i = 0; i < set.count; ++i) {
        const Shape& s = set.shapes[static_cast<size_t>(i)];
        if (s.kind == Shape::Kind::Circle) {
            lo = {std::min(lo.x, s.center.x - s.radius), std::min(lo.y, s.center.y - s.radius)};
            hi = {std::max(hi.x, s.center.x + s.radius), std::max(hi.y, s.center.y + s.radius)};
        } else {
            for (int k = 0; k < s.pointCount; ++k) {
                Vec2 p = s.points[static_cast<size_t>(k)];
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!isActiveAndEnabled() || IsDestroyPending())
        return false;
    // A collider without a Rigidbody2D passes this check; only a body that is not simulated rules
    // the point out.
    if (const Rigidbody2D* rb = attachedRigidbody(); rb != nullptr && !rb->simulated())
        return false;
    ShapeSet set;
    BuildShapes(transform().LocalToWorld(), set);
    for (int i = 0; i < set.count; ++i) {
        const Shape& s = set.shapes[static_cast<size_t>(i)];
        if (s.kind == Shape::Kind::Circle) {
            if ((point - s.center).SqrMagnitude() <= s.radius * s.radius)
                return true;
            continue;
        }
        // Inside a convex outline: on the same side of every edge, whatever the winding.
        bool anyPositive = false;
        bool anyNegative = false;
        for (int k = 0; k < s.pointCount; ++k) {
            Vec2 a = s.points[static_cast<size_t>(k)];
            Vec2 b = s.points[static_cast<size_t>((k + 1) % s.pointCount)];
            // Positive when the point is left of the edge from a to b, negative when right, zero
            // on its line.
            float side = Cross(b - a, point - a);
            anyPositive = anyPositive || side > 0.0f;
            anyNegative = anyNegative || side < 0.0f;
        }
        // Zeros set neither flag, so a point on the outline counts as inside, matching the <= of
        // the circle test.
        if (!(anyPositive && anyNegative))
            return true;
    }
    return false;
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::span<Collider2D*> results) const {
    return Physics2D::OverlapCollider(*this, filter, results);
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results,
                                int maxResults) const {
    return Physics2D::OverlapCollider(*this, filter, results, maxResults);
}

void Collider2D::OnEnable() {
    // Without a world the collider stays unattached, and nothing here tries again until the next
    // OnEnable.
    if (PhysicsWorld* world = PhysicsWorld::Instance())
        world->AttachCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_ != nullptr)
        world_->DetachCollider(*this, true);
}

} // namespace engine
