/*
 * Forwards static calls to the current engine's PhysicsWorld, which is looked up again on each
 * call instead of being kept. Without a world, setters do nothing and queries return an empty
 * result. The single-result overlap calls run the same world query as their "All" versions, with a
 * limit of 1 instead of SIZE_MAX.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

Vec2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w != nullptr ? w->gravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->SetGravity(gravity);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w != nullptr ? w->RaycastFirst(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->Raycast(origin, direction, distance, layerMask, hits);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    std::vector<Collider2D*> found;
    // The limit of 1 ends the search at the first match, so among several colliders at the point
    // the choice follows Box2D's search order, not distance or depth.
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->OverlapPoint(point, layerMask, found, 1);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> found;
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->OverlapPoint(point, layerMask, found, SIZE_MAX);
    return found;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->OverlapCircle(center, radius, layerMask, found, 1);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->OverlapCircle(center, radius, layerMask, found, SIZE_MAX);
    return found;
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (w == nullptr) {
        // The buffer is cleared on this path too, so a caller that reads the whole span finds
        // nulls and no stale pointers.
        std::fill(results.begin(), results.end(), nullptr);
        return 0;
    }
    return w->OverlapCollider(collider, filter, results);
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results, int maxResults) {
    // The vector is grown first because the span version fills no more than the size it is given,
    // then cut to the count. With `maxResults` 8 and 3 found it goes to 8 and then to 3; a
    // negative maximum becomes 0.
    results.resize(static_cast<size_t>(std::max(maxResults, 0)));
    int n = OverlapCollider(collider, filter, std::span<Collider2D*>(results));
    results.resize(static_cast<size_t>(n));
    return n;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    // Without a world no pair of layers counts as ignored.
    return w != nullptr && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Instance())
        w->SyncTransforms();
}

} // namespace engine
