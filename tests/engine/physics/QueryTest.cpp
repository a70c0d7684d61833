/*
 * Casts rays and asks point, circle and collider overlap queries against small scenes of colliders
 * placed by code, and checks the layer name and mask helpers those queries take. Most tests place
 * their objects and query them with no step in between, so a query has to see colliders and
 * transforms as they stand at that moment. Hits are compared by object name, with a miss read as
 * "none". The last test puts an engine without physics in front of the fixture's own, where the
 * same queries must come back empty instead of failing.
 */
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <array>
#include <string>

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class QueryTest : public PhysicsTest {
protected:
    // Placed without a recorder, so these objects leave the log alone. The layer is set before the
    // collider is added, so the collider joins an object already on its final layer.
    Collider2D* Box(const std::string& name, Vec2 at, const char* layer, bool trigger = false) {
        GameObject* go = Make(name, at, false);
        go->SetLayer(LayerMask::NameToLayer(layer));
        return Add<BoxCollider2D>(go, trigger);
    }
    // Turning null into a word lets a missed ray sit in the same table of expected names as a hit.
    static std::string NameOf(const Collider2D* c) { return c == nullptr ? "none" : c->gameObject().name(); }
};

TEST_F(QueryTest, RaycastHitsTheNearestColliderInTheMask) {
    Box("Enemy", {2, 0}, "Enemies", true);
    Box("Worker", {4, 0}, "Workers");
    Box("Plain", {6, 0}, "Default");
    Box("Hidden", {1, 0}, "Ignore Raycast");
    const int all = Physics2D::DefaultRaycastLayers;

    // The direction has length 3, yet the results are in world units: the near face of Enemy is at
    // 2 - 0.5 = 1.5, and the fraction is 1.5 of the 10 asked for, 0.15. Hidden covers 0.5 to 1.5
    // and is nearer, so it would win if the default mask held its layer.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {3, 0}, 10.0f, all);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "Enemy") << "triggers are hit; Ignore Raycast is not in the default mask";
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-4f);

    struct Case {
        int mask;
        float distance;
        const char* expected;
    };
    // The near faces are at 3.5 for Worker and 5.5 for Plain. With both layers in the mask the
    // nearer one wins; with a reach of 5 the ray stops half a unit short of Plain. Hidden is found
    // once its layer is named outright, and a mask of 0 matches no layer.
    const Case cases[] = {
        {LayerMask::GetMask("Workers", "Default"), 10.0f, "Worker"},
        {LayerMask::GetMask("Default"), Physics2D::Infinity, "Plain"},
        {LayerMask::GetMask("Default"), 5.0f, "none"},
        {LayerMask::GetMask("Ignore Raycast"), 10.0f, "Hidden"},
        {0, 10.0f, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask).collider), c.expected)
            << "mask " << c.mask << " distance " << c.distance;

    std::vector<std::string> order;
    // Cast back from x = 8, the faces met are 6.5, 4.5 and 2.5, so the distances are 1.5, 3.5 and
    // 5.5. The match is on order too: results must come nearest first, not in the order the boxes
    // were made.
    for (const RaycastHit2D& h : Physics2D::RaycastAll({8, 0}, {-1, 0}, 100.0f, all))
        order.push_back(NameOf(h.collider));
    EXPECT_THAT(order, ElementsAre("Plain", "Worker", "Enemy"));
}

TEST_F(QueryTest, ARayStartingInsideAColliderHitsItAtOnceEvenWithoutDirection) {
    // What a camera ray straight into the screen gives: a point and a zero direction.
    Box("Button", {0, 0}, "LevelButton");
    Box("Panel", {5, 0}, "LevelDescriptionPanel");
    const int buttons = LayerMask::GetMask("LevelButton");
    // A zero direction has no length to normalise, so the query has to act as a point test. The
    // point lies within the button's half unit on both axes, which gives a distance of exactly 0
    // and the start itself as the hit point.
    RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, {0, 0}, 100.0f, buttons);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit.collider), "Button");
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, Vec2(0.2f, 0.1f));
    // x = 2 lies between Button, which ends at 0.5, and Panel, which starts at 4.5. The reach of
    // 100 does not help a ray that goes nowhere.
    EXPECT_FALSE(Physics2D::Raycast({2, 0}, {0, 0}, 100.0f, buttons));
    EXPECT_FALSE(
        Physics2D::Raycast({0.2f, 0.1f}, {0, 0}, 100.0f, LayerMask::GetMask("LevelDescriptionPanel")));
    // From inside, along a direction: the collider it starts in comes first, once.
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10.0f, Physics2D::AllLayers);
    // The size is asserted first because the lines below index both entries. Panel's near face is
    // at 5 - 0.5 = 4.5.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[0].collider), "Button");
    EXPECT_EQ(all[0].distance, 0.0f);
    EXPECT_NEAR(all[1].distance, 4.5f, 1e-4f);
}

TEST_F(QueryTest, PointTestsFollowTheColliderWhereCodePutIt) {
    GameObject* go = Make("Bar", {0, 0}, false);
    auto* bar = Add<BoxCollider2D>(go);
    bar->SetSize({2.0f, 0.2f});
    // Turned by 90 degrees, the 2 by 0.2 bar covers x from -0.1 to 0.1 and y from -1 to 1. So (0,
    // 0.9) is inside, while (0.9, 0), which the unrotated bar would hold, is outside.
    go->transform().SetLocalEulerAngles({0, 0, 90});
    // Before any step, the member test and the world query both see the rotated bar.
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0.9f}, true}, {{0, -0.95f}, true}, {{0.9f, 0}, false}, {{0.05f, 0.5f}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(bar->OverlapPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
        // Comparing with bar first turns the answer into a bool, so a null result counts as "not
        // inside" for the outside points.
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) == bar, c.inside) << c.point.x << ", " << c.point.y;
    }
    // The move must show at both ends at once: found at the new place and gone from the old one,
    // again without a step.
    MoveTo(go, {10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0.9f}), bar);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), nullptr);
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->OverlapPoint({10, 0.9f}));
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0.9f}), nullptr);
}

TEST_F(QueryTest, OverlapPointAllAndOverlapCircleFindEveryColliderThere) {
    Box("A", {0, 0}, "Enemies");
    Box("B", {0.5f, 0}, "Workers", true);
    Box("Far", {5, 0}, "Enemies");
    std::vector<std::string> names;
    // A covers x from -0.5 to 0.5 and B from 0 to 1, so 0.25 lies in both. The order of the
    // results is left open here, unlike that of a ray.
    for (Collider2D* c : Physics2D::OverlapPointAll({0.25f, 0}))
        names.push_back(NameOf(c));
    EXPECT_THAT(names, UnorderedElementsAre("A", "B"));
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.25f, 0}, LayerMask::GetMask("Workers"))), "B");
    names.clear();
    // The circle reaches from x = 1 to 5. B ends exactly at 1, so touching at the edge counts as
    // overlap; A ends at 0.5 and is left out.
    for (Collider2D* c : Physics2D::OverlapCircleAll({3, 0}, 2.0f))
        names.push_back(NameOf(c));
    EXPECT_THAT(names, UnorderedElementsAre("B", "Far"));
    EXPECT_EQ(Physics2D::OverlapCircle({3, 3}, 1.0f), nullptr);
}

TEST_F(QueryTest, OverlapColliderHonoursTheFilterAndTheLimit) {
    GameObject* probeObject = Make("Probe", {0, 0}, false);
    auto* probe = Add<CircleCollider2D>(probeObject, true);
    probe->SetRadius(1.0f);
    Add<BoxCollider2D>(probeObject); // the probe's own object never counts
    Box("Solid", {0.5f, 0}, "Default");
    Box("Trigger", {-0.5f, 0}, "Default", true);
    Box("Worker", {0, 0.8f}, "Workers");
    Box("Far", {4, 0}, "Default");
    Step();

    // Ten slots for three results: the return value tells how many entries count, and the slot
    // after them must still be null.
    std::vector<Collider2D*> buffer(10);
    EXPECT_EQ(probe->OverlapCollider(ContactFilter2D{}, buffer), 3);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(NameOf(buffer[static_cast<size_t>(i)]));
    EXPECT_THAT(names, UnorderedElementsAre("Solid", "Trigger", "Worker"));
    EXPECT_EQ(buffer[3], nullptr);

    // With a fixed buffer its size is the limit: three colliders overlap, one fits, and the count
    // returned is what was stored, not what was there.
    std::array<Collider2D*, 1> one{};
    EXPECT_EQ(Physics2D::OverlapCollider(*probe, ContactFilter2D{}, one), 1);
    EXPECT_NE(one[0], nullptr);

    std::vector<Collider2D*> found;
    // The vector overload takes the limit as a number and sizes the vector itself, from empty to 2
    // here.
    EXPECT_EQ(probe->OverlapCollider(ContactFilter2D{}, found, 2), 2);
    EXPECT_EQ(found.size(), 2u);

    ContactFilter2D noTriggers;
    noTriggers.useTriggers = false;
    // Solid and Worker remain. The filter applies to the colliders found, not to the probe, which
    // is a trigger itself and can still ask.
    EXPECT_EQ(probe->OverlapCollider(noTriggers, found, 10), 2);
    ContactFilter2D workersOnly;
    workersOnly.SetLayerMask(LayerMask::GetMask("Workers"));
    ASSERT_EQ(probe->OverlapCollider(workersOnly, found, 10), 1);
    EXPECT_EQ(NameOf(found[0]), "Worker");

    probe->SetEnabled(false);
    EXPECT_EQ(probe->OverlapCollider(ContactFilter2D{}, found, 10), 0)
        << "a disabled collider overlaps nothing";
}

TEST_F(QueryTest, LayerNamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    // Unknown names give -1, and the lookup is case-sensitive: "Default" is layer 0 but "default"
    // is unknown. The way back through LayerToName is checked just for real layers.
    const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"UI", 5},
                          {"Enemies", 8}, {"Workers", 9},       {"FingerTap", 10},     {"Scaffolding", 11},
                          {"Tower", 13},  {"LevelButton", 14},  {"Nope", -1},          {"default", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(12), "");
    EXPECT_EQ(LayerMask::GetMask("Enemies", "Workers"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask({"UI"}), 1 << 5);

    std::vector<game::testing::LogLine> lines;
    {
        game::testing::LogCapture log;
        // An unknown name adds no bit to the mask and logs one line that contains it, so the known
        // part of the mask, 1 << 8, still works.
        EXPECT_EQ(LayerMask::GetMask("Enemies", "Enemys"), 1 << 8);
        lines = log.lines;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("Enemys"), std::string::npos);
}

TEST_F(QueryTest, NoPhysicsWorldMeansNothingIsFound) {
    Engine bare; // becomes the current engine, without physics
    GameObject* go = GameObject::Create("Alone");
    auto* c = go->AddComponent<CircleCollider2D>();
    EXPECT_FALSE(Physics2D::Raycast({-2, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapCollider(*c, {}, found, 4), 0);
    EXPECT_TRUE(c->OverlapPoint({0, 0})) << "the shape itself needs no world";
    // A whole frame must also run with a collider in the scene and no world to step.
    bare.Tick(kStep);
}

} // namespace
} // namespace engine::physics_test
