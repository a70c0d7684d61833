#pragma once
// The Box2D world of the current engine, in world units (one unit is one metre), stepped at the
// fixed step. Each fixed step: bodies that follow their transform are placed where code put them,
// the world steps (8 velocity and 3 position iterations), dynamic bodies are written back to their
// transforms, then the trigger and collision events found during the step go to every component of
// both objects (disabled components too, so that they can react by enabling themselves).
//
// Every object with colliders has one Box2D body, and all of them are dynamic so that Box2D makes
// contacts between any two (it only does where one body is dynamic). A body without a dynamic
// Rigidbody2D follows its transform, has a huge mass and no gravity, and its contacts with other
// such bodies are never solved: objects that code moves meet each other and report trigger events
// (or collision events, with contact points, when neither collider is a trigger) but never push
// each other. Only contacts with a dynamic Rigidbody2D push.
//
// Deactivating an object, disabling or destroying a collider, or turning off a body's simulation
// ends its contacts with exit events to both sides, delivered at once (or, inside event delivery,
// after the events already queued). An enter still queued when its contact ends is dropped with its
// exit. While a scene is torn down its own objects receive no more events.

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/RaycastHit2D.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class Scene;
struct ContactFilter2D;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's world, or null when there is no engine or it has none.
    static PhysicsWorld* Instance();

    void BeginFrame() override;
    void FixedStep(float fixedDeltaTime) override;
    void SceneUnloading(Scene& scene) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    /// The layer collision matrix: pairs of layers that never touch. Every pair touches at first.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    /// Moves the bodies to where code put their transforms (queries do this first).
    void SyncTransforms();

    // Queries; Physics2D is the usual way in. Triggers are hit.
    /// Every collider on the ray, nearest first, each once.
    void Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask, std::vector<RaycastHit2D>& hits);
    RaycastHit2D RaycastFirst(Vec2 origin, Vec2 direction, float distance, int layerMask);
    /// Colliders containing the point (or overlapping the circle), at most `limit`, each once.
    void OverlapPoint(Vec2 point, int layerMask, std::vector<Collider2D*>& found, size_t limit);
    void OverlapCircle(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& found,
                       size_t limit);
    /// Colliders overlapping an enabled collider (not itself nor those of its object), written to
    /// `results` up to its size; returns how many.
    int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                        std::span<Collider2D*> results);

    /// Number of bodies in the Box2D world (tests and diagnostics).
    int BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Callbacks;

    /// The Box2D body of one object, shared by its colliders and its rigid body.
    struct Body {
        b2Body* body = nullptr;
        GameObject* object = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        std::vector<Collider2D*> colliders;
        /// Moved by Box2D (a dynamic, simulated rigid body); otherwise it follows the transform.
        bool free = false;
        /// Pose last taken from or written to the transform, and the frame the shapes were built in.
        Vec2 position;
        float angle = 0.0f;
        Transform::Affine shapeFrame;
        /// Where a free body was after the last step or teleport, to see what the step changed.
        Vec2 bodyPosition;
        float bodyAngle = 0.0f;
        bool hasMove = false;
        Vec2 moveTarget;
    };

    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        bool cancelled = false;
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        int contactCount = 0;
        /// Normals point from a to b.
        std::array<ContactPoint2D, 2> contacts{};
    };
    /// Two colliders in touch through one or more fixture contacts.
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        int touching = 0;
        bool trigger = false;
        uint64_t generation = 0;
        size_t enterIndex = 0;
    };
    struct Pose {
        Vec2 position;
        float angle = 0.0f;
        Transform::Affine frame;
    };

    // Called by the components.
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider, bool deliver);
    void ColliderShapeChanged(Collider2D& collider);
    void ColliderTriggerChanged(Collider2D& collider);
    void AttachRigidbody(Rigidbody2D& rigidbody);
    void DetachRigidbody(Rigidbody2D& rigidbody, bool deliver);
    void RigidbodyChanged(Rigidbody2D& rigidbody);

    Body& AcquireBody(GameObject& object);
    void ReleaseBodyIfUnused(Body& body);
    void ConfigureBody(Body& body);
    void UpdateMass(Body& body);
    void BuildFixtures(Collider2D& collider, Body& body);
    void DestroyFixtures(Collider2D& collider);
    void RefreshBroadPhase(Body& body);
    void Teleport(Body& body, Vec2 position, float angle);
    void Place(Body& body, Vec2 position, float angle);
    static Pose PoseOf(const GameObject& object);
    void Sync(bool beforeStep, float dt);
    void WriteBack(float dt);

    // Contact bookkeeping, from the Box2D callbacks.
    void OnBeginContact(b2Contact* contact);
    void OnEndContact(b2Contact* contact);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
    void OnPreSolve(b2Contact* contact) const;
    Pair* FindPair(const Collider2D* a, const Collider2D* b);
    void DeliverEvents();
    void DeliverSide(const Event& event, bool toA);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::array<uint32_t, 32> layerMasks_{};
    std::vector<Event> events_;
    std::vector<Pair> pairs_;
    std::vector<Handle<Component>> recipients_;
    std::vector<RaycastHit2D> rayHits_;
    size_t cursor_ = 0;
    uint64_t generation_ = 0;
    bool inStep_ = false;
    // Something Box2D holds was changed since its last step (a pose, a shape, a filter, a body).
    bool changed_ = true;
    bool syncing_ = false;
    bool delivering_ = false;
    Scene* unloading_ = nullptr;
};

} // namespace engine
