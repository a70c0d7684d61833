#pragma once
// Queries on the current engine's PhysicsWorld. Every query first moves the bodies to where code
// put their transforms, hits triggers too, and answers "nothing" when there is no physics world.
// Layer masks have one bit per layer (LayerMask::GetMask).

#include "engine/core/Vec2.h"
#include "engine/physics/RaycastHit2D.h"

#include <limits>
#include <span>
#include <vector>

namespace engine {

class Collider2D;
struct ContactFilter2D;

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    /// The nearest collider along the ray (the direction need not be unit length). A ray that starts
    /// inside a collider hits it at distance 0, also with a zero direction.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    /// Every collider along the ray, nearest first, each once.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    /// A collider containing the point, or null.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = DefaultRaycastLayers);
    /// A collider overlapping the circle, or null.
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    /// Colliders that overlap an enabled collider and pass the filter, neither itself nor another
    /// collider of its object. Fills `results` up to its size (a fixed-size buffer; the rest is set to
    /// null) and returns how many it found.
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results);
    /// The same into a vector resized to what was found, at most `maxResults`.
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results, int maxResults);

    /// The layer collision matrix (see PhysicsWorld).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void SyncTransforms();
};

} // namespace engine
