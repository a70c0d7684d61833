/*
 * Checks that a collider's outline, bounds and contacts follow changes made to it or to its
 * transform while the world runs. The tests place objects with Make and Add, change a shape, call
 * Step, and compare the contact messages that Take hands over. Take also empties the log, so each
 * comparison covers only what happened since the previous one. Bounds and point queries can be
 * read straight after a change, whereas contacts begin and end in a Step.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::physics_test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ColliderShapeTest : public PhysicsTest {};

TEST_F(ColliderShapeTest, GrowingACircleAtRunTimeStartsATriggerAndShrinkingItEndsIt) {
    GameObject* blast = Make("Blast", {0, 0});
    auto* circle = Add<CircleCollider2D>(blast, true);
    circle->SetRadius(0.2f);
    GameObject* site = Make("Site", {1.2f, 0});
    // A box is 1 x 1 by default, so its near face lies at x = 0.7: out of reach for a radius of
    // 0.2, within reach for 1.0 and 1.5.
    Add<BoxCollider2D>(site);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    circle->SetRadius(1.0f);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Blast: enter Site", "Site: enter Blast"));
    circle->SetRadius(1.5f);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty()) << "a resize that still touches keeps the contact";
    circle->SetRadius(0.2f);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Blast: exit Site", "Site: exit Blast"));
}

TEST_F(ColliderShapeTest, ScalingTheTransformResizesTheCollider) {
    GameObject* wall = Make("Wall", {0, 0});
    auto* box = Add<BoxCollider2D>(wall);
    GameObject* probe = Make("Probe", {1.5f, 0});
    // The probe's near edge is at x = 1.4. The wall reaches 0.5 unscaled and 2 once its width is
    // scaled by 4.
    Add<CircleCollider2D>(probe, true)->SetRadius(0.1f);
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    wall->transform().SetLocalScale({4, 2, 0}); // the walls around the screen are sized this way
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Wall: enter Probe", "Probe: enter Wall"));
    EXPECT_EQ(box->bounds().size(), Vec2(4, 2));
    EXPECT_TRUE(box->OverlapPoint({1.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({2.1f, 0}));
}

// The child sits at the parent's position (10, 0), and the parent's quarter turn carries the
// offset (1, 0) to (0, 1), which puts the box's centre at (10, 1).
TEST_F(ColliderShapeTest, BoundsFollowOffsetMirroringAndRotation) {
    GameObject* parent = Make("Parent", {10, 0}, false);
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* go = Make("Child", {0, 0}, false);
    go->transform().SetParent(&parent->transform(), false);
    auto* box = Add<BoxCollider2D>(go);
    box->SetSize({2, 1});
    box->SetOffset({1, 0});
    // Turned a quarter: the offset points up and the box stands.
    Rect r = box->bounds();
    EXPECT_NEAR(r.center().x, 10.0f, 1e-5f);
    EXPECT_NEAR(r.center().y, 1.0f, 1e-5f);
    EXPECT_NEAR(r.width, 1.0f, 1e-5f);
    EXPECT_NEAR(r.height, 2.0f, 1e-5f);
    // Mirrored: the offset goes the other way.
    go->transform().SetLocalScale({-1, 1, 1});
    EXPECT_NEAR(box->bounds().center().y, -1.0f, 1e-5f);
    // The mirrored box spans y from -2 to 0. No Step lies between the scaling and this query, so
    // the query itself has to take up the changed transform.
    EXPECT_EQ(Physics2D::OverlapPoint({10, -1.5f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 1.5f}), nullptr);

    auto* circle = Add<CircleCollider2D>(Make("Round", {0, 0}, false));
    circle->transform().SetLocalScale({1, 3, 1});
    // The default diameter of 1 times the larger scale, 3.
    EXPECT_EQ(circle->bounds().size(), Vec2(3, 3)) << "a circle takes the larger scale";
}

struct CapsuleCase {
    CapsuleDirection2D direction;
    Vec2 size;
    Vec2 point;
    bool inside;
};

class CapsuleTest : public PhysicsTest, public ::testing::WithParamInterface<CapsuleCase> {};

// Asks twice, once the collider itself and once the physics world, so the two descriptions of the
// outline cannot drift apart unnoticed.
TEST_P(CapsuleTest, PointsInsideTheRoundedOutline) {
    const CapsuleCase& c = GetParam();
    auto* capsule = Add<CapsuleCollider2D>(Make("Capsule", {0, 0}, false));
    capsule->SetDirection(c.direction);
    capsule->SetSize(c.size);
    EXPECT_EQ(capsule->OverlapPoint(c.point), c.inside);
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) == capsule, c.inside) << "the physics shape agrees";
}

constexpr auto V = CapsuleDirection2D::Vertical;
constexpr auto H = CapsuleDirection2D::Horizontal;
// A vertical {1, 3} capsule has a radius of 0.5 and cap centres at y = 1 and -1. The point (0.45,
// 1.4) is about 0.6 from the upper centre, so it is outside, while (0.45, 0.9) lies beside the
// straight part. When the width exceeds the length, as in {2, 1}, the radius still follows the
// width: (0, 0.9) is inside a circle of radius 1 and (0.75, 0.75), about 1.06 away, is not.
INSTANTIATE_TEST_SUITE_P(
    Outline, CapsuleTest,
    ::testing::Values(CapsuleCase{V, {1, 3}, {0, 1.45f}, true},     // top of the cap
                      CapsuleCase{V, {1, 3}, {0.45f, 1.4f}, false}, // corner cut off
                      CapsuleCase{V, {1, 3}, {0.45f, 0.9f}, true},  // straight side
                      CapsuleCase{V, {1, 3}, {0, 1.55f}, false}, CapsuleCase{H, {3, 1}, {1.45f, 0}, true},
                      CapsuleCase{H, {3, 1}, {1.4f, 0.45f}, false},
                      CapsuleCase{V, {2, 1}, {0, 0.9f}, true}, // as wide as long: a circle
                      CapsuleCase{V, {2, 1}, {0.75f, 0.75f}, false}));

TEST_F(ColliderShapeTest, ACapsuleTriggerReportsWhatEntersItsEnds) {
    GameObject* rebound = Make("Rebound", {0, 0});
    auto* capsule = Add<CapsuleCollider2D>(rebound, true);
    capsule->SetSize({1, 3});
    // The bound's bottom face starts at y = 2.5, a full unit above the capsule's top at 1.5.
    GameObject* bound = Make("Bound", {0, 3});
    Add<BoxCollider2D>(bound)->SetSize({4, 1});
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    MoveTo(bound, {0, 1.9f}); // bottom face at 1.4: inside the top cap only
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Rebound: enter Bound", "Bound: enter Rebound"));
    MoveTo(bound, {0, 1.5f}); // now across the cap and the straight part: still one contact
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    // Lying down, 3 wide and 1 high, it is clear of the bound.
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    // Lying down it reaches only y = 0.5, below the bound's face at 1.0.
    capsule->SetSize({3, 1});
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Rebound: exit Bound", "Bound: exit Rebound"));
}

TEST_F(ColliderShapeTest, ACollidersShapeCanVanishAndComeBack) {
    GameObject* a = Make("A", {0, 0});
    Add<CircleCollider2D>(a, true);
    GameObject* b = Make("B", {0.5f, 0});
    Add<BoxCollider2D>(b);
    Step();
    ASSERT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
    // A zero width leaves no area to touch. The contact ends as if the objects had parted, and
    // even the box's own centre no longer counts as inside, but the component stays and works
    // again once the scale is back.
    b->transform().SetLocalScale({0, 1, 1});
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: exit B", "B: exit A"));
    EXPECT_FALSE(b->GetComponent<BoxCollider2D>()->OverlapPoint({0.5f, 0}));
    b->transform().SetLocalScale({1, 1, 1});
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
}

} // namespace
} // namespace engine::physics_test
