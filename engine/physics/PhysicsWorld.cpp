/*
 * Runs Box2D underneath the engine's transforms. Each object with an attached collider or rigid
 * body gets one Box2D body, and its `free` flag says whether Box2D or the transform decides the
 * pose. A fixed step copies transforms into the bodies (Sync), steps Box2D, copies the results
 * back (WriteBack) and only then delivers events. Box2D's contact callbacks just queue events and
 * count touching fixtures per collider pair, so component handlers run outside the Box2D step.
 * Queries sync first and may therefore deliver events before they answer. `changed_` records edits
 * that could alter contacts or poses, so that an idle step can be left out.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kTwoPi = 6.283185307179586f;
// Bodies that follow their transform: heavy enough that a dynamic body cannot move them noticeably
// within one step, and they are put back where the transform says after it.
constexpr float kFollowerMass = 1.0e6f;
// Rays of infinite length stop here (Box2D needs an end point).
constexpr float kMaxRayLength = 1.0e5f;
constexpr float kFriction = 0.4f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// BuildFixtures stores the collider's address in the fixture's user data, so a collider has to be
// detached, which destroys its fixtures, before it dies.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Keeps the layer usable both as an index into `layerMasks_` and as a shift count: 40 or -1
// filters as layer 0.
int ClampLayer(int layer) {
    return layer < 0 || layer > 31 ? 0 : layer;
}

// Reads the object's current layer, not the clamped `filterLayer_`. A layer outside 0 to 31
// matches no mask here, although the same collider collides as layer 0.
bool InMask(const Collider2D& c, int mask) {
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

// The tolerance is 1e-5 for entries up to 1 and grows with larger ones: an entry of 200 may differ
// by 0.002. Without it, rounding in PoseOf could make a merely rotating object rebuild its shapes
// on every sync.
bool FrameDiffers(const Transform::Affine& x, const Transform::Affine& y) {
    auto differs = [](float p, float q) { return std::fabs(p - q) > 1e-5f * std::max(1.0f, std::fabs(p)); };
    return differs(x.a, y.a) || differs(x.b, y.b) || differs(x.c, y.c) || differs(x.d, y.d);
}

b2Shape::Type TypeOf(const Collider2D::Shape& s) {
    return s.kind == Collider2D::Shape::Kind::Circle ? b2Shape::e_circle : b2Shape::e_polygon;
}

// `points` has room for four, so a shape must not carry more than that.
void SetPolygon(b2PolygonShape& polygon, const Collider2D::Shape& s) {
    b2Vec2 points[4];
    for (int i = 0; i < s.pointCount; ++i)
        points[i] = ToB2(s.points[static_cast<size_t>(i)]);
    polygon.Set(points, s.pointCount);
}

// Lets a lambda serve as Box2D's query callback; returning false ends the query. Box2D reports a
// fixture as soon as its enlarged broad-phase box overlaps, so the lambdas still have to test the
// real shape.
template <class F> class QueryAdaptor final : public b2QueryCallback {
public:
    explicit QueryAdaptor(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F f_;
};

template <class F> void QueryAABB(b2World& world, const b2AABB& box, F f) {
    QueryAdaptor<F> adaptor(std::move(f));
    world.QueryAABB(&adaptor, box);
}

// Lets a lambda serve as Box2D's ray callback. The returned number steers the cast: -1 skips the
// fixture and 1 goes on with the ray at full length.
template <class F> class RayAdaptor final : public b2RayCastCallback {
public:
    explicit RayAdaptor(F f) : f_(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return f_(fixture, point, normal, fraction);
    }

private:
    F f_;
};

// Holds one entry per collider, although a collider of several fixtures is reported once for each.
// Hits at 5 and then 3 on the same collider leave only the one at 3.
void KeepNearest(std::vector<RaycastHit2D>& hits, const RaycastHit2D& hit) {
    for (RaycastHit2D& h : hits) {
        if (h.collider == hit.collider) {
            if (hit.distance < h.distance)
                h = hit;
            return;
        }
    }
    hits.push_back(hit);
}

} // namespace

// Passes Box2D's callbacks on to the world. Overriding ShouldCollide replaces Box2D's own category
// and mask test, so filter bits set on a fixture would have no effect.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.OnBeginContact(contact); }
    void EndContact(b2Contact* contact) override { world_.OnEndContact(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) override {
        world_.OnPreSolve(contact);
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldCollide(a, b); }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(ToB2(gravity))), callbacks_(std::make_unique<Callbacks>(*this)) {
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    // All bits set: every layer collides with every other until IgnoreLayerCollision clears a
    // pair.
    layerMasks_.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Components leave before the systems; unhook any that did not, so they never reach a freed world.
    for (auto& b : bodies_) {
        for (Collider2D* c : b->colliders) {
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->fixtures_.fill(nullptr);
            c->fixtureCount_ = 0;
        }
        if (b->rigidbody != nullptr) {
            b->rigidbody->world_ = nullptr;
            b->rigidbody->body_ = nullptr;
        }
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    // The Box2D bodies point to entries of `bodies_` in their user data, so the Box2D world goes
    // first and the list after it.
    world_.reset();
    bodies_.clear();
}

PhysicsWorld* PhysicsWorld::Instance() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    changed_ = true;
    world_->SetGravity(ToB2(gravity));
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

void PhysicsWorld::BeginFrame() {
    unloading_ = nullptr;
}

// Until the next BeginFrame or FixedStep, DeliverSide tells objects of this scene nothing. One
// scene is remembered at a time; a second call replaces the first.
void PhysicsWorld::SceneUnloading(Scene& scene) {
    unloading_ = &scene;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Warning("Physics", "IgnoreLayerCollision: layers must be 0 to 31, got " +
                                    std::to_string(layer1) + " and " + std::to_string(layer2));
        return;
    }
    uint32_t bit1 = 1u << layer1;
    uint32_t bit2 = 1u << layer2;
    // Both rows change so that the matrix stays symmetric, because ShouldCollide reads just one of
    // them. Ignoring 8 and 9 clears bit 9 in row 8 and bit 8 in row 9.
    if (ignore) {
        layerMasks_[static_cast<size_t>(layer1)] &= ~bit2;
        layerMasks_[static_cast<size_t>(layer2)] &= ~bit1;
    } else {
        layerMasks_[static_cast<size_t>(layer1)] |= bit2;
        layerMasks_[static_cast<size_t>(layer2)] |= bit1;
    }
    // Existing contacts are filtered again at the next step; those that end send their exits then.
    changed_ = true;
    for (auto& b : bodies_) {
        for (Collider2D* c : b->colliders)
            for (int i = 0; i < c->fixtureCount_; ++i)
                c->fixtures_[static_cast<size_t>(i)]->Refilter();
        RefreshBroadPhase(*b);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
        return false;
    return (layerMasks_[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

// ---- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    unloading_ = nullptr;
    // Written as a negated comparison so that NaN is turned away as well; Sync divides by this
    // value.
    if (!(fixedDeltaTime > 0.0f))
        return;
    // While this is set, SyncTransforms and DeliverEvents return at once, so no handler runs until
    // all poses are written back.
    inStep_ = true;
    Sync(true, fixedDeltaTime);
    // With no body Box2D moves by itself, a step after which nothing was moved, reshaped, refiltered,
    // made or dropped finds the very contacts the last one found, and no pose changes: it is left
    // out. (Box2D reads the clock several times a step for its own profile.)
    const bool anyFree = std::any_of(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->free; });
    if (changed_ || anyFree) {
        world_->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
        changed_ = false;
    }
    // Needed even when the step was left out, because it also clears pending moves. It comes after
    // `changed_` is reset: a Teleport in here sets the flag again, and the next step then runs to
    // find the contacts at the new pose.
    WriteBack(fixedDeltaTime);
    inStep_ = false;
    DeliverEvents();
}

void PhysicsWorld::SyncTransforms() {
    if (inStep_ || syncing_)
        return;
    // Holds back delivery and nested syncs during the walk over `bodies_`, since a handler could
    // add or drop bodies and upset the loop.
    syncing_ = true;
    Sync(false, 0.0f);
    syncing_ = false;
    DeliverEvents();
}

// Splits the world matrix into position, rotation and a remaining frame. An object turned by 90
// degrees with scale 2 has a = 0, b = 2, c = -2, d = 0: the angle is atan2(2, 0), a quarter turn,
// and the frame comes out as a = 2, b = 0, c = 0, d = 2. Mirroring in x yields a half turn and a
// frame with d negative, which describes the same matrix.
PhysicsWorld::Pose PhysicsWorld::PoseOf(const GameObject& object) {
    Transform::Affine w = object.transform().LocalToWorld();
    Pose p;
    p.position = {w.tx, w.ty};
    // The angle is read from the image of the x axis. If a zero x scale has collapsed that axis,
    // the image of the y axis is used instead.
    p.angle = (w.a * w.a + w.b * w.b > 1e-12f) ? std::atan2(w.b, w.a) : std::atan2(-w.c, w.d);
    // What is left of the linear part once the rotation is taken out: scale, mirroring and shear,
    // which go into the shapes.
    float cs = std::cos(p.angle);
    float sn = std::sin(p.angle);
    p.frame.a = cs * w.a + sn * w.b;
    p.frame.b = -sn * w.a + cs * w.b;
    p.frame.c = cs * w.c + sn * w.d;
    p.frame.d = -sn * w.c + cs * w.d;
    return p;
}

void PhysicsWorld::Teleport(Body& b, Vec2 position, float angle) {
    changed_ = true;
    b.body->SetTransform(ToB2(position), angle);
    // Remembered so that WriteBack can tell motion made by Box2D from this jump.
    b.bodyPosition = position;
    b.bodyAngle = angle;
}

void PhysicsWorld::Place(Body& b, Vec2 position, float angle) {
    Transform& t = b.object->transform();
    float z = t.position().z;
    t.SetPosition({position.x, position.y, z});
    // Reduces the turn to half a circle either way, because Box2D's angle keeps growing while the
    // stored one comes from atan2. From 0.1 to 6.4 the difference of 6.3 becomes about 0.017, not
    // a full turn more.
    float turn = std::remainder(angle - b.angle, kTwoPi);
    if (turn != 0.0f) {
        // The turn is added to the local z angle, which leaves the object's x and y angles as they
        // are.
        Vec3 e = t.localEulerAngles();
        e.z += turn * kRadToDeg;
        t.SetLocalEulerAngles(e);
    }
    // The pose is read back instead of keeping the requested one. The transform may round it, and
    // Sync compares exactly, so the requested values could look like a move made by code.
    Pose p = PoseOf(*b.object);
    b.position = p.position;
    b.angle = p.angle;
}

// Brings bodies up to date with their transforms. With `beforeStep` false, as for queries, poses,
// shapes and layers are updated, while pending moves stay queued and followers get zero velocity.
void PhysicsWorld::Sync(bool beforeStep, float dt) {
    for (auto& owned : bodies_) {
        Body& b = *owned;
        b2Body* body = b.body;
        Pose p = PoseOf(*b.object);
        bool reshaped = false;
        if (FrameDiffers(p.frame, b.shapeFrame)) {
            b.shapeFrame = p.frame;
            for (Collider2D* c : b.colliders)
                BuildFixtures(*c, b);
            // Has to follow the rebuild, since changed shapes give a free body a different inertia
            // and centre.
            UpdateMass(b);
            reshaped = true;
        }
        for (Collider2D* c : b.colliders) {
            int layer = ClampLayer(c->gameObject().layer());
            // Layer changes are found by comparing with the layer last used for filtering.
            if (layer == c->filterLayer_)
                continue;
            c->filterLayer_ = layer;
            changed_ = true;
            for (int i = 0; i < c->fixtureCount_; ++i)
                c->fixtures_[static_cast<size_t>(i)]->Refilter();
            reshaped = true; // pairs the old layer kept apart are looked for again
        }
        bool moved = p.position != b.position || p.angle != b.angle;
        b.position = p.position;
        b.angle = p.angle;
        if (b.free) {
            // Box2D owns the pose, unless code moved the transform since the last step.
            if (moved)
                Teleport(b, p.position, p.angle);
            else if (reshaped)
                RefreshBroadPhase(b);
            // A free body jumps to its move target before the step, keeping its angle and
            // velocity; Box2D then simulates on from there.
            if (beforeStep && b.hasMove)
                Teleport(b, b.moveTarget, body->GetAngle());
            continue;
        }
        // Compared with Box2D's own pose, not with `moved`, so a body that differs from its
        // transform for whatever reason is put back.
        if (body->GetPosition() != ToB2(p.position) || body->GetAngle() != p.angle)
            Teleport(b, p.position, p.angle);
        else if (reshaped)
            RefreshBroadPhase(b);
        // Velocity only tells the solver how the body moves during the step; the pose after it is ours.
        b2Vec2 v(0.0f, 0.0f);
        float w = 0.0f;
        if (beforeStep && b.rigidbody != nullptr) {
            if (b.hasMove) {
                // The speed that covers the distance within this step: 0.1 units in 0.02 s gives 5
                // units per second. Free bodies in the way are thus pushed at the follower's real
                // speed.
                v = ToB2((b.moveTarget - p.position) / dt);
            } else if (b.rigidbody->bodyType_ == RigidbodyType2D::Kinematic) {
                v = ToB2(b.rigidbody->velocity_);
                w = b.rigidbody->angularVelocity_ * kDegToRad;
            }
        }
        // A moving follower makes the step necessary even when no free body exists.
        if (v.x != 0.0f || v.y != 0.0f || w != 0.0f)
            changed_ = true;
        body->SetLinearVelocity(v);
        body->SetAngularVelocity(w);
    }
}

// Copies the outcome of the step to the transforms. Free bodies take Box2D's pose; followers take
// their move target or their own integrated velocity, and the Box2D body is set to match.
void PhysicsWorld::WriteBack(float dt) {
    for (auto& owned : bodies_) {
        Body& b = *owned;
        b2Body* body = b.body;
        Rigidbody2D* rb = b.rigidbody;
        bool hadMove = b.hasMove;
        // Cleared before the enabled check, so a move asked of a disabled body is dropped and does
        // not fire when it is enabled later.
        b.hasMove = false;
        if (!body->IsEnabled())
            continue;
        if (b.free) {
            Vec2 position = FromB2(body->GetPosition());
            float angle = body->GetAngle();
            // A body that did not move, such as a sleeping one, leaves its transform untouched.
            if (position == b.bodyPosition && angle == b.bodyAngle)
                continue;
            // Only the change of angle is carried over, because Box2D's angle and the transform's
            // may lie whole turns apart.
            float turn = angle - b.bodyAngle;
            b.bodyPosition = position;
            b.bodyAngle = angle;
            Place(b, position, b.angle + turn);
            continue;
        }
        bool kinematicMoves = rb != nullptr && rb->bodyType_ == RigidbodyType2D::Kinematic &&
                              (rb->velocity_ != Vec2{} || rb->angularVelocity_ != 0.0f);
        if (rb != nullptr && (hadMove || kinematicMoves)) {
            // A move target wins over velocity and suppresses the turn for this step. Otherwise a
            // velocity of 3 over 0.02 s moves the object by 0.06.
            Vec2 position = hadMove ? b.moveTarget : b.position + rb->velocity_ * dt;
            float angle = b.angle + (hadMove ? 0.0f : rb->angularVelocity_ * kDegToRad * dt);
            Place(b, position, angle);
        }
        if (body->GetPosition() != ToB2(b.position) || body->GetAngle() != b.angle)
            Teleport(b, b.position, b.angle);
        // Drops the speed lent for the step along with whatever contacts added to it; a kinematic
        // body's lasting velocity lives in its Rigidbody2D.
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
}

// ---- Bodies and fixtures --------------------------------------------------------------------

PhysicsWorld::Body& PhysicsWorld::AcquireBody(GameObject& object) {
    // Colliders and rigid body of one object share one body, whichever of them attaches first.
    for (auto& b : bodies_)
        if (b->object == &object)
            return *b;
    auto owned = std::make_unique<Body>();
    Body& b = *owned;
    Pose p = PoseOf(object);
    changed_ = true;
    b2BodyDef def;
    // Followers are dynamic too, because Box2D makes no contact between two bodies of which
    // neither is dynamic, and their events would be lost. No gravity, fixed rotation and a huge
    // mass keep them in place instead.
    def.type = b2_dynamicBody;
    def.position = ToB2(p.position);
    def.angle = p.angle;
    def.gravityScale = 0.0f;
    def.fixedRotation = true;
    // Box2D stops updating contacts between sleeping bodies, so a follower stays awake to keep
    // detecting.
    def.allowSleep = false;
    // The address stays valid while `bodies_` grows, because the list holds pointers and not the
    // bodies themselves.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world_->CreateBody(&def);
    b.object = &object;
    b.position = p.position;
    b.angle = p.angle;
    b.shapeFrame = p.frame;
    b.bodyPosition = p.position;
    b.bodyAngle = p.angle;
    bodies_.push_back(std::move(owned));
    UpdateMass(b);
    return b;
}

// May destroy `b`, so callers make this their last use of it. The body lives on as long as a
// collider or the rigid body still needs it.
void PhysicsWorld::ReleaseBodyIfUnused(Body& b) {
    if (!b.colliders.empty() || b.rigidbody != nullptr)
        return;
    changed_ = true;
    world_->DestroyBody(b.body);
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == &b; });
    if (it != bodies_.end())
        bodies_.erase(it);
}

// Must run after fixtures are created or destroyed, because Box2D then recomputes the mass from
// their density and overwrites what was set here.
void PhysicsWorld::UpdateMass(Body& b) {
    changed_ = true;
    b2MassData md;
    if (b.free && b.rigidbody != nullptr) {
        // Mass is the rigid body's; the colliders only shape its inertia and centre.
        b.body->ResetMassData();
        b.body->GetMassData(&md);
        // The floor keeps the mass positive; Box2D would replace a mass of zero by 1.
        float target = std::max(b.rigidbody->mass_, 1e-4f);
        // Scales the inertia along with the mass: shapes worth mass 4 and inertia 2 on a body of
        // mass 10 give k = 2.5 and inertia 5.
        float k = md.mass > 0.0f ? target / md.mass : target;
        md.mass = target;
        md.I *= k;
    } else {
        md.mass = kFollowerMass;
        md.center.SetZero();
        md.I = 0.0f;
    }
    b.body->SetMassData(&md);
}

// Applies the rigid body's settings and handles the change between free and follower. `b.free`
// still holds the old state until it is assigned near the end, which is how a change is
// recognised.
void PhysicsWorld::ConfigureBody(Body& b) {
    Rigidbody2D* rb = b.rigidbody;
    b2Body* body = b.body;
    changed_ = true;
    bool free = rb != nullptr && rb->bodyType_ == RigidbodyType2D::Dynamic;
    if (free) {
        body->SetGravityScale(rb->gravityScale_);
        body->SetFixedRotation(rb->freezeRotation_);
        body->SetSleepingAllowed(true);
        // Only on becoming free. A body that already was free keeps its current Box2D velocity
        // when, say, its gravity scale changes.
        if (!b.free) {
            // It starts where its transform is, with the velocity it was given.
            Teleport(b, b.position, b.angle);
            body->SetLinearVelocity(ToB2(rb->velocity_));
            body->SetAngularVelocity(rb->angularVelocity_ * kDegToRad);
        }
    } else {
        // On leaving the free state Box2D's velocity is saved before it is zeroed below: a
        // kinematic body goes on at that speed, any other type stops. On a detach `rb` is null and
        // DetachRigidbody has already saved it.
        if (b.free && rb != nullptr) {
            bool keeps = rb->bodyType_ == RigidbodyType2D::Kinematic;
            rb->velocity_ = keeps ? FromB2(body->GetLinearVelocity()) : Vec2{};
            rb->angularVelocity_ = keeps ? body->GetAngularVelocity() * kRadToDeg : 0.0f;
        }
        body->SetGravityScale(0.0f);
        body->SetFixedRotation(true);
        body->SetSleepingAllowed(false);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
    // Set before UpdateMass, which chooses between real and follower mass by this flag.
    b.free = free;
    UpdateMass(b);
    body->SetAwake(true);
    bool enabled = rb == nullptr || rb->simulated_;
    // Disabling a body makes Box2D end its contacts, which queues their exits; the callers deliver
    // them.
    if (body->IsEnabled() != enabled)
        body->SetEnabled(enabled);
}

void PhysicsWorld::RefreshBroadPhase(Body& b) {
    // Setting the same pose recomputes every fixture's box in the broad phase and has the next step
    // look for new pairs (a refilter alone does not).
    changed_ = true;
    b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
    b.body->SetAwake(true);
}

void PhysicsWorld::BuildFixtures(Collider2D& c, Body& b) {
    changed_ = true;
    Collider2D::ShapeSet set;
    // The frame's scale and shear go into the shapes, since a Box2D body has only a position and
    // an angle.
    c.BuildShapes(b.shapeFrame, set);
    bool same = set.count == c.fixtureCount_;
    // The pieces must match in number and in kind, one by one, because a fixture cannot turn from
    // a circle into a polygon.
    for (int i = 0; same && i < set.count; ++i)
        same = c.fixtures_[static_cast<size_t>(i)]->GetType() == TypeOf(set.shapes[static_cast<size_t>(i)]);
    if (same) {
        // Same pieces: change them in place, so contacts that still touch go on without an exit.
        for (int i = 0; i < set.count; ++i) {
            const Collider2D::Shape& s = set.shapes[static_cast<size_t>(i)];
            b2Shape* shape = c.fixtures_[static_cast<size_t>(i)]->GetShape();
            if (s.kind == Collider2D::Shape::Kind::Circle) {
                auto* circle = static_cast<b2CircleShape*>(shape);
                circle->m_p = ToB2(s.center);
                circle->m_radius = s.radius;
            } else {
                SetPolygon(*static_cast<b2PolygonShape*>(shape), s);
            }
        }
        // Box2D does not notice edits to a shape, so its broad-phase boxes have to be recomputed
        // by hand.
        if (set.count > 0)
            RefreshBroadPhase(b);
        return;
    }
    DestroyFixtures(c);
    for (int i = 0; i < set.count; ++i) {
        const Collider2D::Shape& s = set.shapes[static_cast<size_t>(i)];
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (s.kind == Collider2D::Shape::Kind::Circle) {
            circle.m_p = ToB2(s.center);
            circle.m_radius = s.radius;
            def.shape = &circle;
        } else {
            SetPolygon(polygon, s);
            def.shape = &polygon;
        }
        // Makes mass proportional to area; UpdateMass then scales the total to the rigid body's
        // mass.
        def.density = 1.0f;
        def.friction = kFriction;
        def.isSensor = c.isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        // Box2D copies the shape, so the local `circle` and `polygon` may go out of scope.
        c.fixtures_[static_cast<size_t>(i)] = b.body->CreateFixture(&def);
    }
    c.fixtureCount_ = set.count;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    changed_ = true;
    // Box2D ends the fixtures' contacts here, which queues their exits.
    for (int i = 0; i < c.fixtureCount_; ++i) {
        c.body_->body->DestroyFixture(c.fixtures_[static_cast<size_t>(i)]);
        c.fixtures_[static_cast<size_t>(i)] = nullptr;
    }
    c.fixtureCount_ = 0;
}

void PhysicsWorld::AttachCollider(Collider2D& c) {
    if (c.world_ != nullptr)
        return;
    Body& b = AcquireBody(c.gameObject());
    c.world_ = this;
    c.body_ = &b;
    // Set before the fixtures exist, because ShouldCollide reads it for every pair they form.
    c.filterLayer_ = ClampLayer(c.gameObject().layer());
    b.colliders.push_back(&c);
    BuildFixtures(c, b);
    UpdateMass(b);
}

// Without `deliver`, the exits stay queued for a later delivery, where an event whose collider is
// gone by then is passed over.
void PhysicsWorld::DetachCollider(Collider2D& c, bool deliver) {
    if (c.world_ != this || c.body_ == nullptr)
        return;
    Body& b = *c.body_;
    // Comes before `body_` is cleared, since DestroyFixtures reaches the Box2D body through it.
    DestroyFixtures(c);
    b.colliders.erase(std::remove(b.colliders.begin(), b.colliders.end(), &c), b.colliders.end());
    c.world_ = nullptr;
    c.body_ = nullptr;
    UpdateMass(b);
    ReleaseBodyIfUnused(b);
    if (deliver)
        DeliverEvents();
}

void PhysicsWorld::ColliderShapeChanged(Collider2D& c) {
    if (c.body_ == nullptr)
        return;
    BuildFixtures(c, *c.body_);
    UpdateMass(*c.body_);
    DeliverEvents();
}

// The sensor flag changes in place, without new fixtures; a pair already touching keeps the kind
// it was entered with.
void PhysicsWorld::ColliderTriggerChanged(Collider2D& c) {
    if (c.body_ == nullptr)
        return;
    changed_ = true;
    for (int i = 0; i < c.fixtureCount_; ++i)
        c.fixtures_[static_cast<size_t>(i)]->SetSensor(c.isTrigger_);
    c.body_->body->SetAwake(true);
}

void PhysicsWorld::AttachRigidbody(Rigidbody2D& rb) {
    if (rb.world_ != nullptr)
        return;
    for (auto& b : bodies_) {
        // The first rigid body keeps the object. The second one's `world_` stays null, so
        // detaching it later does nothing.
        if (b->object == &rb.gameObject() && b->rigidbody != nullptr) {
            Log::Warning("Physics", "a second Rigidbody2D on " + rb.gameObject().name() + " is ignored");
            return;
        }
    }
    Body& b = AcquireBody(rb.gameObject());
    b.rigidbody = &rb;
    rb.world_ = this;
    rb.body_ = &b;
    ConfigureBody(b);
}

void PhysicsWorld::DetachRigidbody(Rigidbody2D& rb, bool deliver) {
    if (rb.world_ != this || rb.body_ == nullptr)
        return;
    Body& b = *rb.body_;
    // Saves the simulated velocity while the body exists, so that attaching the rigid body again
    // resumes with it.
    if (b.free) {
        rb.velocity_ = FromB2(b.body->GetLinearVelocity());
        rb.angularVelocity_ = b.body->GetAngularVelocity() * kRadToDeg;
    }
    b.rigidbody = nullptr;
    rb.world_ = nullptr;
    rb.body_ = nullptr;
    // With `rigidbody` now null this turns the body into a follower, so remaining colliders stay
    // in the world at their transform's pose.
    ConfigureBody(b);
    ReleaseBodyIfUnused(b);
    if (deliver)
        DeliverEvents();
}

void PhysicsWorld::RigidbodyChanged(Rigidbody2D& rb) {
    if (rb.body_ == nullptr)
        return;
    ConfigureBody(*rb.body_);
    DeliverEvents();
}

// ---- Contacts and events --------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (a == nullptr || b == nullptr)
        return true;
    // Both layers were clamped to 0 to 31, so the index and the shift are in range, and one row is
    // enough because the matrix is symmetric.
    return (layerMasks_[static_cast<size_t>(a->filterLayer_)] & (1u << b->filterLayer_)) != 0;
}

// Disabling removes the push but leaves the contact touching, so events still come. Box2D enables
// the contact again at each update, which is why this is repeated every step.
void PhysicsWorld::OnPreSolve(b2Contact* contact) const {
    auto* a = reinterpret_cast<const Body*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<const Body*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    // Two bodies that follow their transforms only detect each other.
    if (!a->free && !b->free)
        contact->SetEnabled(false);
}

// Matches in either order, as a pair stands for two colliders and not for a direction.
PhysicsWorld::Pair* PhysicsWorld::FindPair(const Collider2D* a, const Collider2D* b) {
    for (Pair& p : pairs_)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a))
            return &p;
    return nullptr;
}

void PhysicsWorld::OnBeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a == nullptr || b == nullptr)
        return;
    // A collider may consist of several fixtures, each with its own contact. Only the first
    // contact of a pair raises an enter; further ones are just counted.
    if (Pair* p = FindPair(a, b)) {
        ++p->touching;
        return;
    }
    Event e;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    e.kind = trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
    e.a = a;
    e.b = b;
    if (!trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.contactCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.contactCount; ++i)
            e.contacts[static_cast<size_t>(i)] = {FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i]};
    }
    // Stored before the event is pushed, so `events_.size()` is the index the enter is about to
    // get. OnEndContact uses it to find the enter again.
    pairs_.push_back({a, b, 1, trigger, generation_, events_.size()});
    events_.push_back(std::move(e));
}

void PhysicsWorld::OnEndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    Pair* p = FindPair(a, b);
    // Other pieces still touch. With two contacts the first end leaves 1 and returns; the second
    // reaches 0 and goes on.
    if (p == nullptr || --p->touching > 0)
        return;
    // Indices start over after each delivery, so the generation must match too. An enter at index
    // 3 still waits while `cursor_` is 3 or less; once its delivery has begun the cursor is 4 and
    // a real exit is queued.
    if (p->generation == generation_ && p->enterIndex >= cursor_ && p->enterIndex < events_.size()) {
        // Its enter has not gone out yet: nobody learns of this contact.
        events_[p->enterIndex].cancelled = true;
    } else {
        Event e;
        // Uses the kind recorded at the enter, so the exit matches it even if the trigger setting
        // changed in between.
        e.kind = p->trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
        e.a = p->a;
        e.b = p->b;
        events_.push_back(std::move(e));
    }
    *p = pairs_.back();
    // The last pair has taken the removed one's place, so pointers into `pairs_` must not be used
    // after this.
    pairs_.pop_back();
}

void PhysicsWorld::DeliverEvents() {
    // A call made from inside a handler returns here, and the loop already running picks up what
    // was queued.
    if (inStep_ || syncing_ || delivering_ || events_.empty())
        return;
    delivering_ = true;
    struct Done {
        PhysicsWorld& w;
        // As a destructor this also runs when a handler throws. Raising the generation keeps pairs
        // from this round from matching indices of the next.
        ~Done() {
            w.events_.clear();
            w.cursor_ = 0;
            ++w.generation_;
            w.delivering_ = false;
        }
    } done{*this};
    // Handlers may queue more (exits of what they disable); those go out in this same loop.
    while (cursor_ < events_.size()) {
        // A copy, because a handler can queue events and make the vector move its storage. The
        // cursor advances first, so the event counts as sent while its handlers run.
        Event e = events_[cursor_++];
        if (e.cancelled || !e.a || !e.b)
            continue;
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
}

void PhysicsWorld::DeliverSide(const Event& e, bool toA) {
    Collider2D* self = toA ? e.a.Get() : e.b.Get();
    Collider2D* other = toA ? e.b.Get() : e.a.Get();
    if (self == nullptr || other == nullptr)
        return;
    GameObject& object = self->gameObject();
    if (unloading_ != nullptr && object.scene() == unloading_)
        return;
    // Handlers may add or destroy components, so the loop below walks a snapshot of handles and
    // not the object's own list. The member buffer can be reused because `delivering_` rules out
    // nested deliveries.
    recipients_.clear();
    for (const auto& c : object.components())
        recipients_.emplace_back(c.get());
    Collision2D collision;
    bool isCollision = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit;
    if (isCollision) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.contactCount = e.contactCount;
        for (int i = 0; i < e.contactCount; ++i) {
            // Works on a copy so that the flipped normal does not reach the other side. With a
            // left of b the normal is (1, 0): a receives (-1, 0) and b receives (1, 0).
            ContactPoint2D cp = e.contacts[static_cast<size_t>(i)];
            if (toA)
                cp.normal = -cp.normal; // Box2D's normal points from a to b
            collision.contacts[static_cast<size_t>(i)] = cp;
        }
    }
    for (const Handle<Component>& h : recipients_) {
        Component* c = h.Get();
        // A handler may have torn a scene down under us.
        if (c == nullptr || !e.a || !e.b)
            continue;
        switch (e.kind) {
        case EventKind::TriggerEnter:
            c->OnTriggerEnter(*other);
            break;
        case EventKind::TriggerExit:
            c->OnTriggerExit(*other);
            break;
        case EventKind::CollisionEnter:
            c->OnCollisionEnter(collision);
            break;
        case EventKind::CollisionExit:
            c->OnCollisionExit(collision);
            break;
        }
    }
}

// ---- Queries --------------------------------------------------------------------------------

void PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                           std::vector<RaycastHit2D>& hits) {
    hits.clear();
    SyncTransforms();
    Vec2 dir = direction.Normalized();
    // An infinite distance becomes the maximum length and a negative one 0. NaN is not finite
    // either and would get the maximum, hence the check that follows.
    float length = std::isfinite(distance) ? std::clamp(distance, 0.0f, kMaxRayLength) : kMaxRayLength;
    if (std::isnan(distance))
        length = 0.0f;
    // A ray that starts inside a collider hits it at once (Box2D alone would not report it).
    b2AABB box;
    // A tiny box finds the candidates around the origin; TestPoint then decides exactly.
    box.lowerBound = ToB2(origin - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(origin + Vec2{1e-4f, 1e-4f});
    QueryAABB(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (c != nullptr && InMask(*c, layerMask) && f->TestPoint(ToB2(origin)))
            KeepNearest(hits, {c, origin, -dir, 0.0f, 0.0f});
        return true;
    });
    // Box2D cannot cast a ray without length. Colliders around the origin were already found
    // above, so those hits stand.
    if (dir != Vec2{} && length > 0.0f) {
        RayAdaptor ray([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
            Collider2D* c = ColliderOf(f);
            if (c == nullptr || !InMask(*c, layerMask))
                return -1.0f;
            // The fraction refers to the shortened ray: 0.25 of a length of 20 is a distance of 5.
            // A collider already hit at distance 0 keeps that entry.
            KeepNearest(hits, {c, FromB2(point), FromB2(normal), fraction * length, fraction});
            return 1.0f;
        });
        world_->RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.distance < y.distance; });
}

RaycastHit2D PhysicsWorld::RaycastFirst(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    Raycast(origin, direction, distance, layerMask, rayHits_);
    // Raycast sorts by distance, so the front entry is the nearest.
    return rayHits_.empty() ? RaycastHit2D{} : rayHits_.front();
}

void PhysicsWorld::OverlapPoint(Vec2 point, int layerMask, std::vector<Collider2D*>& found, size_t limit) {
    found.clear();
    SyncTransforms();
    if (limit == 0)
        return;
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
    QueryAABB(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (c == nullptr || !InMask(*c, layerMask) || !f->TestPoint(ToB2(point)))
            return true;
        // A collider with several fixtures at the point is listed once and uses up one place of
        // the limit.
        if (std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return found.size() < limit;
    });
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& found,
                                 size_t limit) {
    found.clear();
    SyncTransforms();
    // The negated comparison also rejects a NaN radius; a radius of 0 is allowed.
    if (limit == 0 || !(radius >= 0.0f))
        return;
    b2CircleShape circle;
    // The circle sits at its own origin, and `at` carries it to the centre for both the box and
    // the overlap test.
    circle.m_p.SetZero();
    circle.m_radius = radius;
    b2Transform at(ToB2(center), b2Rot(0.0f));
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    QueryAABB(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (c == nullptr || !InMask(*c, layerMask))
            return true;
        // Ending the callback early for a known collider saves the exact shape test.
        if (std::find(found.begin(), found.end(), c) != found.end())
            return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform()))
            found.push_back(c);
        return found.size() < limit;
    });
}

int PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::span<Collider2D*> results) {
    std::fill(results.begin(), results.end(), nullptr);
    SyncTransforms();
    // A detached collider or a disabled body has nothing to compare with, so the answer is 0 and
    // the buffer stays null.
    if (collider.world_ != this || collider.body_ == nullptr || !collider.body_->body->IsEnabled())
        return 0;
    size_t count = 0;
    for (int i = 0; i < collider.fixtureCount_ && count < results.size(); ++i) {
        b2Fixture* mine = collider.fixtures_[static_cast<size_t>(i)];
        QueryAABB(*world_, mine->GetAABB(0), [&](b2Fixture* f) {
            Collider2D* c = ColliderOf(f);
            // Comparing bodies excludes the collider itself and its object's other colliders at
            // once, as they share one body.
            if (c == nullptr || f->GetBody() == mine->GetBody() || !filter.Accepts(*c))
                return true;
            // Only the first `count` entries are searched. The list spans all of this collider's
            // fixtures, so something touching two of them is still reported once.
            if (std::find(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count), c) !=
                results.begin() + static_cast<std::ptrdiff_t>(count))
                return true;
            if (b2TestOverlap(mine->GetShape(), 0, f->GetShape(), 0, mine->GetBody()->GetTransform(),
                              f->GetBody()->GetTransform()))
                results[count++] = c;
            // A full buffer ends this query, and the loop condition then skips the remaining
            // fixtures.
            return count < results.size();
        });
    }
    return static_cast<int>(count);
}

} // namespace engine
