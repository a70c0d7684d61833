/*
 * Checks how solid colliders and rigid bodies behave in the stepped world: landing, gravity,
 * forces, velocities, moves made by code, and bodies that change type or leave the simulation.
 * Each test sets up objects, advances by fixed steps of kStep and compares positions, velocities
 * and contact messages. Solid pairs log "collide" and "part", triggers "enter" and "exit", and
 * both objects of a pair get a message, hence the mirrored strings compared in no particular
 * order. Where the details of a hit matter, they are read from the ContactRecorder on either
 * object.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <cmath>

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class CollisionTest : public PhysicsTest {};

// The parameter says whether the ground has a static Rigidbody2D of its own or is a bare collider;
// both must behave alike.
class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LandingTest, AFallingBodyLandsOnAStaticBoxWithAContactPoint) {
    const bool groundHasBody = GetParam();
    GameObject* ground = Make("Ground", {0, 0});
    auto* box = Add<BoxCollider2D>(ground);
    box->SetSize({10, 1});
    if (groundHasBody)
        ground->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* ball = Make("Ball", {0.25f, 3});
    auto* circle = Add<CircleCollider2D>(ball);
    auto* rb = ball->AddComponent<Rigidbody2D>();

    // Two seconds, ample for a fall of 2 units, which takes about 0.64 s. The ball's centre comes
    // to rest at the top face plus its radius: 0.5 + 0.5 = 1.
    Step(100);
    // Resting on the top face (y = 0.5), within Box2D's contact skin.
    EXPECT_NEAR(PositionOf(ball).y, 1.0f, 0.03f);
    EXPECT_NEAR(PositionOf(ball).x, 0.25f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(PositionOf(ground), Vec2(0, 0)) << "the ground is not pushed";
    EXPECT_THAT(Take(), UnorderedElementsAre("Ball: collide Ground", "Ground: collide Ball"));

    auto& ballSide = ball->GetComponent<ContactRecorder>()->collisions;
    auto& groundSide = ground->GetComponent<ContactRecorder>()->collisions;
    ASSERT_EQ(ballSide.size(), 1u);
    ASSERT_EQ(groundSide.size(), 1u);
    const Collision2D& hit = ballSide[0];
    // A collision is told from the receiver's side: collider and rigidbody belong to the object
    // that was hit, the "other" members to the receiver itself.
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.otherCollider, circle);
    EXPECT_EQ(hit.otherRigidbody, rb);
    // One check serves both parameters, as it compares with whatever the ground has.
    EXPECT_EQ(hit.rigidbody, ground->GetComponent<Rigidbody2D>());
    EXPECT_EQ(&hit.gameObject(), ground);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.GetContact(0).point.x, 0.25f, 0.05f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.5f, 0.05f);
    // Normals point towards the receiver.
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    ASSERT_GE(groundSide[0].contactCount, 1);
    // The same contact seen from the ground, with its normal reversed.
    EXPECT_NEAR(groundSide[0].GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundSide[0].collider, circle);
}

INSTANTIATE_TEST_SUITE_P(Ground, LandingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "StaticBody" : "PlainCollider"; });

TEST_F(CollisionTest, GravityPullsDynamicBodiesByTheirScale) {
    struct Case {
        float scale;
        float expectedY;
    };
    // Box2D integrates velocity first: after n steps y = -g dt^2 n (n + 1) / 2 times the scale.
    const float fall = 9.81f * kStep * kStep * 50 * 51 / 2;
    // For 50 steps of 0.02 s the fall is 9.81 * 0.0004 * 1275, about 5.0 units.
    const Case cases[] = {{1.0f, -fall}, {0.0f, 0.0f}, {2.0f, -2 * fall}};
    std::vector<Rigidbody2D*> bodies;
    for (const Case& c : cases) {
        // The bodies have no colliders, so all three can start at the same place without touching.
        GameObject* go = Make("Body", {0, 0}, false);
        bodies.push_back(go->AddComponent<Rigidbody2D>());
        bodies.back()->SetGravityScale(c.scale);
    }
    Step(50);
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(PositionOf(&bodies[i]->gameObject()).y, cases[i].expectedY, 1e-3f)
            << "scale " << cases[i].scale;
        // 50 steps make one second, so the speed equals the scaled gravity.
        EXPECT_NEAR(bodies[i]->velocity().y, -9.81f * cases[i].scale, 1e-3f);
    }
}

// Neither object has a Rigidbody2D, so an overlap is reported but nothing pushes them apart.
// Staying in touch for three steps still gives a single "collide" for each.
TEST_F(CollisionTest, CodeMovedSolidCollidersCollideWithoutPushing) {
    GameObject* a = Make("A", {0, 0});
    Add<BoxCollider2D>(a);
    GameObject* b = Make("B", {3, 0});
    Add<BoxCollider2D>(b);
    Step();
    MoveTo(b, {0.8f, 0});
    Step(3);
    EXPECT_THAT(Take(), UnorderedElementsAre("A: collide B", "B: collide A"));
    EXPECT_EQ(PositionOf(a), Vec2(0, 0));
    EXPECT_EQ(PositionOf(b), Vec2(0.8f, 0));
    const Collision2D& seenByB = b->GetComponent<ContactRecorder>()->collisions.at(0);
    ASSERT_GE(seenByB.contactCount, 1);
    EXPECT_NEAR(seenByB.GetContact(0).normal.x, 1.0f, 1e-3f);
    // The boxes overlap from x = 0.3 to 0.5. The contact may lie anywhere in that band, so the
    // tolerance covers it from the middle.
    EXPECT_NEAR(seenByB.GetContact(0).point.x, 0.4f, 0.11f);

    MoveTo(b, {3, 0});
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: part B", "B: part A"));
    // Once parted there are no contact points left to report, so an exit must not be asked for
    // one.
    EXPECT_EQ(b->GetComponent<ContactRecorder>()->exits.at(0).contactCount, 0);
}

TEST_F(CollisionTest, ADynamicBodyCannotShoveAPlainCollider) {
    GameObject* wall = Make("Wall", {0, 0});
    Add<BoxCollider2D>(wall)->SetSize({1, 4});
    GameObject* ball = Make("Ball", {-3, 0});
    Add<CircleCollider2D>(ball);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    // A heavy, fast ball, to show that mass makes no difference against a collider without a body.
    // It should stop near x = -1, half the wall's width plus its own radius.
    rb->SetMass(1000.0f);
    rb->SetVelocity({20, 0});
    Step(30);
    EXPECT_EQ(PositionOf(wall), Vec2(0, 0));
    EXPECT_LT(PositionOf(ball).x, -0.95f) << "the ball stops at the wall";
}

TEST_F(CollisionTest, AKinematicBodyMovesByItsVelocityAndPushesDynamicOnes) {
    GameObject* pusher = Make("Pusher", {0, 0});
    Add<BoxCollider2D>(pusher);
    auto* kinematic = pusher->AddComponent<Rigidbody2D>();
    kinematic->SetBodyType(RigidbodyType2D::Kinematic);
    kinematic->SetVelocity({2, 0});
    // Angular velocity is in degrees per second: after 50 steps, one second, the pusher has turned
    // by 90.
    kinematic->SetAngularVelocity(90.0f);
    GameObject* crate = Make("Crate", {2.2f, 0});
    Add<BoxCollider2D>(crate)->SetSize({0.5f, 0.5f});
    auto* dynamic = crate->AddComponent<Rigidbody2D>();
    dynamic->SetGravityScale(0.0f);

    Step(50);
    EXPECT_NEAR(PositionOf(pusher).x, 2.0f, 1e-3f);
    EXPECT_NEAR(PositionOf(pusher).y, 0.0f, 1e-6f) << "no gravity on a kinematic body";
    EXPECT_NEAR(pusher->transform().eulerAngles().z, 90.0f, 1e-2f);
    // The crate started at 2.2 with no velocity of its own and no gravity, so only the pusher can
    // have moved it.
    EXPECT_GT(PositionOf(crate).x, 2.5f) << "the crate was pushed along";
}

// With no body the solver moves by itself, steps in which nothing changes are left out; one that
// moves by its velocity alone still changes every step. Whatever its start, a kinematic circle
// closing on a trigger at 0.1 a step is reported one step after its transform first reaches it
// (contacts are found before the step moves the body), never later.
TEST_F(CollisionTest, AKinematicBodyMovingByItsVelocityIsMetOnTime) {
    // The starts differ by half a step's travel, so the circle crosses the trigger's edge at
    // different points within a step.
    for (float start : {2.05f, 2.10f, 2.15f, 2.20f, 2.25f}) {
        SCOPED_TRACE(start);
        // A separate engine for each start keeps the objects and contacts of one run out of the
        // next.
        game::testing::TestEngine fresh{{.physics = true}};
        fresh.frameStep = kStep;
        std::vector<std::string> events;
        GameObject* trigger = GameObject::Create("A");
        trigger->AddComponent<ContactRecorder>(&events);
        trigger->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
        GameObject* mover = GameObject::Create("B");
        MoveTo(mover, {start, 0});
        mover->AddComponent<CircleCollider2D>();
        auto* kinematic = mover->AddComponent<Rigidbody2D>();
        kinematic->SetBodyType(RigidbodyType2D::Kinematic);
        kinematic->SetVelocity({-5, 0});
        // The limit of 40 steps, 4 units of travel, ends the loop even if no contact is ever
        // reported.
        for (int step = 0; step < 40 && events.empty(); ++step)
            fresh.Tick(1);
        ASSERT_THAT(events, ElementsAre("A: enter B"));
        // The radii sum to 1: first within reach at more than 0.9, reported a step later.
        EXPECT_GT(PositionOf(mover).x, 0.8f - 1e-4f);
        // From 2.05 the circle passes 1.05 and is first within reach at 0.95; the report comes
        // with the next step, which leaves it at 0.85. The small margins absorb rounding.
        EXPECT_LE(PositionOf(mover).x, 0.9f + 1e-4f);
    }
}

TEST_F(CollisionTest, ImpulsesAndForcesUseTheBodysMass) {
    GameObject* go = Make("Body", {0, 0}, false);
    Add<CircleCollider2D>(go)->SetRadius(2.0f); // mass comes from the body, not the size
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetMass(2.0f);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, before any step: 4 / 2 = 2.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    rb->AddForce({0, 100}); // over one step: dv = F dt / m
    Step();
    // 100 * 0.02 / 2 = 1 unit per second.
    EXPECT_NEAR(rb->velocity().y, 100 * kStep / 2.0f, 1e-4f);
    Step();
    EXPECT_NEAR(rb->velocity().y, 100 * kStep / 2.0f, 1e-4f) << "a force lasts one step";
}

TEST_F(CollisionTest, BodyTypeChangesAtRunTime) {
    // A body following a path falls once made dynamic, and stops dead once made static.
    GameObject* go = Make("Body", {0, 5}, false);
    Add<BoxCollider2D>(go, true);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // The gravity scale has no effect while the body is kinematic; it is kept and applies once the
    // body turns dynamic.
    rb->SetGravityScale(3.0f);
    Step(10);
    EXPECT_EQ(PositionOf(go), Vec2(0, 5));
    MoveTo(go, {1, 4});
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Step(10);
    // Ten steps at three times gravity drop it by about 0.65, counted from the place the code
    // moved it to.
    EXPECT_NEAR(PositionOf(go).y, 4.0f - 3 * 9.81f * kStep * kStep * 10 * 11 / 2, 1e-3f);
    EXPECT_NEAR(PositionOf(go).x, 1.0f, 1e-5f);
    rb->SetBodyType(RigidbodyType2D::Static);
    // Read before any step: turning static clears the velocity immediately.
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    Vec2 stopped = PositionOf(go);
    Step(10);
    EXPECT_EQ(PositionOf(go), stopped);
}

TEST_F(CollisionTest, CodeThatMovesADynamicBodyTeleportsIt) {
    GameObject* go = Make("Body", {0, 0}, false);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({1, 0});
    Step(10);
    EXPECT_NEAR(PositionOf(go).x, 0.2f, 1e-4f);
    MoveTo(go, {5, 5});
    Step();
    // The teleport keeps the velocity, so the step adds 1 * 0.02 to the new place.
    EXPECT_NEAR(PositionOf(go).x, 5.02f, 1e-4f);
    EXPECT_NEAR(PositionOf(go).y, 5.0f, 1e-5f);
    rb->MovePosition({-1, -1});
    Step();
    EXPECT_NEAR(PositionOf(go).x, -1.0f + 0.02f, 1e-4f) << "placed, then moved on by its velocity";
}

// On a kinematic body MovePosition is a request: the transform changes only in the step. The
// second Step makes sure the body then stays put and does not travel on with the motion that
// brought it there.
TEST_F(CollisionTest, AMovePositionOnAKinematicBodyArrivesAtTheNextStep) {
    GameObject* go = Make("Body", {0, 0}, false);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->MovePosition({1, 2});
    EXPECT_EQ(PositionOf(go), Vec2(0, 0));
    Step();
    EXPECT_EQ(PositionOf(go), Vec2(1, 2));
    Step();
    EXPECT_EQ(PositionOf(go), Vec2(1, 2));
}

TEST_F(CollisionTest, ABodyTakenOutOfTheSimulationEndsItsContacts) {
    GameObject* a = Make("A", {0, 0});
    Add<BoxCollider2D>(a, true);
    GameObject* b = Make("B", {0.5f, 0});
    Add<BoxCollider2D>(b);
    auto* rb = b->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Step();
    ASSERT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
    rb->SetSimulated(false);
    // The exits are there without a Step, so SetSimulated itself ends the contacts. Coming back is
    // different: the contact has to be found again by a step.
    EXPECT_THAT(Take(), UnorderedElementsAre("A: exit B", "B: exit A"));
    EXPECT_FALSE(b->GetComponent<BoxCollider2D>()->OverlapPoint({0.5f, 0}));
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());
    rb->SetSimulated(true);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
}

TEST_F(CollisionTest, ARigidBodyAddedOrRemovedKeepsItsObjectsColliders) {
    GameObject* go = Make("Body", {0, 0}, false);
    Add<CircleCollider2D>(go);
    // A collider without a Rigidbody2D still needs a body in the world. Adding the component takes
    // over that body instead of making a second one.
    EXPECT_EQ(world->BodyCount(), 1);
    auto* rb = go->AddComponent<Rigidbody2D>();
    EXPECT_EQ(world->BodyCount(), 1) << "one body per object";
    Step(10);
    EXPECT_LT(PositionOf(go).y, 0.0f);
    Destroy(rb);
    // Lets the removal take effect before y is read, so that the height compared below is the one
    // the object had without its rigid body.
    Step();
    float y = PositionOf(go).y;
    Step(5);
    EXPECT_EQ(PositionOf(go).y, y) << "without its rigid body it follows its transform";
    EXPECT_EQ(world->BodyCount(), 1);
    Destroy(go);
    Step();
    // The world's body goes with the object, so none is left behind.
    EXPECT_EQ(world->BodyCount(), 0);
}

} // namespace
} // namespace engine::physics_test
