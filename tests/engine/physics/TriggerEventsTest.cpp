/*
 * Moves, disables, destroys and relayers colliders, then reads the shared log to check which
 * trigger events went out, to whom and in what order. The usual round is to place objects, step,
 * and take the log, which also empties it so that the next check sees new lines alone. Contacts
 * begin in a step; ending one by deactivating an object or disabling a collider is reported at
 * once, while a destroy or a layer change shows after the next step. A contact between two
 * recording objects gives a line for both sides, and tests use unordered matches where the order
 * of the two is left open.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class TriggerEventsTest : public PhysicsTest {};

TEST_F(TriggerEventsTest, ObjectsMovedByCodeEnterAndLeaveATrigger) {
    GameObject* a = Make("A", {0, 0});
    Add<CircleCollider2D>(a, true);
    GameObject* b = Make("B", {3, 0});
    Add<CircleCollider2D>(b);
    Step(3);
    EXPECT_THAT(Take(), IsEmpty());

    // At 0.6 apart the circles overlap, at 3 they do not. The transform is written directly, so it
    // is the next step that has to notice the new position and start the contact.
    MoveTo(b, {0.6f, 0});
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
    Step(5);
    EXPECT_THAT(Take(), IsEmpty()) << "an enter is sent once per contact";
    // Neither is pushed: both follow their transforms.
    EXPECT_EQ(PositionOf(a), Vec2(0, 0));
    EXPECT_EQ(PositionOf(b), Vec2(0.6f, 0));

    MoveTo(b, {3, 0});
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: exit B", "B: exit A"));
}

TEST_F(TriggerEventsTest, ATriggerOnADynamicBodyMeetsAPlainCollider) {
    GameObject* a = Make("A", {0, 0});
    Add<BoxCollider2D>(a);
    GameObject* b = Make("B", {0, 2});
    Add<CircleCollider2D>(b, true);
    auto* rb = b->AddComponent<Rigidbody2D>();
    // Without gravity the speed stays at 5 down: 40 steps of 1/50 s are 0.8 s, about 4 units,
    // which takes B from y = 2 through the box and out below it, to about -2.
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({0, -5});
    Step(40);
    std::vector<std::string> events = Take();
    ASSERT_EQ(events.size(), 4u);
    // The first two lines must be the enters and the last two the exits, with the order inside a
    // pair left open. The size check above keeps these iterator ranges valid.
    EXPECT_THAT(std::vector(events.begin(), events.begin() + 2),
                UnorderedElementsAre("A: enter B", "B: enter A"));
    EXPECT_THAT(std::vector(events.begin() + 2, events.end()),
                UnorderedElementsAre("A: exit B", "B: exit A"));
    EXPECT_LT(PositionOf(b).y, -1.0f) << "a trigger does not stop the body";
}

// One way to end a live contact, with the way to undo it. The test also reads a null restore as
// the mark of a destroy: it then steps once before looking for the exits and stops before the part
// that starts the contact again.
struct EndCase {
    const char* name;
    std::function<void(GameObject*, Collider2D*)> end;
    std::function<void(GameObject*, Collider2D*)> restore; // null when the object is gone
};

class ContactEndTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

// Rows are picked by index through the test parameter, so a new row also needs the range at the
// instantiation raised.
const EndCase kEndCases[] = {
    {"deactivate", [](GameObject* go, Collider2D*) { go->SetActive(false); },
     [](GameObject* go, Collider2D*) { go->SetActive(true); }},
    {"disable collider", [](GameObject*, Collider2D* c) { c->SetEnabled(false); },
     [](GameObject*, Collider2D* c) { c->SetEnabled(true); }},
    {"deactivate parent",
     [](GameObject* go, Collider2D*) { go->transform().parent()->gameObject().SetActive(false); },
     [](GameObject* go, Collider2D*) { go->transform().parent()->gameObject().SetActive(true); }},
    {"destroy object", [](GameObject* go, Collider2D*) { Destroy(go); }, nullptr},
    {"destroy collider", [](GameObject*, Collider2D* c) { Destroy(c); }, nullptr},
};

TEST_P(ContactEndTest, EndingAContactSendsExitToBothSides) {
    const EndCase& c = kEndCases[GetParam()];
    SCOPED_TRACE(c.name);
    GameObject* parent = Make("Parent", {0, 0}, false);
    GameObject* a = Make("A", {0, 0});
    Add<CircleCollider2D>(a, true);
    GameObject* b = Make("B", {0.5f, 0});
    // The parent sits at the origin, so B is at (0.5, 0) in the world as well as under its parent,
    // and still overlaps A.
    b->transform().SetParent(&parent->transform());
    Collider2D* bc = Add<BoxCollider2D>(b);
    Step();
    ASSERT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));

    c.end(b, bc);
    // Destroys take effect at the end of the frame; the others at once, with no step needed.
    if (c.restore == nullptr)
        Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: exit B", "B: exit A"));
    Step(3);
    EXPECT_THAT(Take(), IsEmpty()) << "one exit, and no new enter while it is gone";
    if (c.restore == nullptr)
        return;
    // Undoing the end does not revive the old contact silently: the next step reports a fresh
    // enter to both sides.
    c.restore(b, bc);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
}

// Range leaves out its upper end, so 0 to 5 runs rows 0 to 4. GoogleTest wants unique names made
// of letters, digits and underscores; spaces are the one thing replaced here, so row names must
// keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, ContactEndTest, ::testing::Range(0, 5), [](const auto& info) {
    std::string name = kEndCases[info.param].name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST_F(TriggerEventsTest, AnObjectDeactivatedByItsOwnEnterHandlerStillGetsItsExit) {
    GameObject* a = Make("A", {0, 0});
    Add<CircleCollider2D>(a, true);
    GameObject* b = Make("B", {0.2f, 0});
    Add<CircleCollider2D>(b);
    // B switches itself off while the enters are still being handed out. Both sides must get a
    // full enter and exit pair, B included, although its object is inactive by the time its exit
    // is sent.
    b->GetComponent<ContactRecorder>()->onTriggerEnter = [b](Collider2D&) { b->SetActive(false); };
    Step();
    std::vector<std::string> events = Take();
    ASSERT_EQ(events.size(), 4u);
    // Gives the index of a line in the log, or 4, the size, when it is missing. That is why the
    // last check compares with 4: it proves B's own exit is there.
    auto at = [&](const char* e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    EXPECT_LT(at("A: enter B"), at("A: exit B"));
    EXPECT_LT(at("B: enter A"), at("B: exit A"));
    EXPECT_LT(at("B: exit A"), 4);
}

TEST_F(TriggerEventsTest, AContactEndedBeforeItsEnterWentOutSendsNothingAtAll) {
    // B and C enter A in the same step; whoever hears first switches the other's collider off.
    GameObject* a = Make("A", {0, 0});
    Add<CircleCollider2D>(a, true);
    GameObject* b = Make("B", {0.2f, 0});
    Collider2D* bc = Add<CircleCollider2D>(b);
    GameObject* c = Make("C", {-0.2f, 0});
    Collider2D* cc = Add<CircleCollider2D>(c);
    // Acts on the first enter alone, since after it one of the two colliders is off. If A hears B
    // first, C is switched off, and the other way round.
    a->GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider2D& other) {
        if (bc->enabled() && cc->enabled())
            (&other == bc ? cc : bc)->SetEnabled(false);
    };
    Step();
    std::vector<std::string> events = Take();
    auto count = [&](const std::string& e) { return std::count(events.begin(), events.end(), e); };
    // The first pair goes out; the second, ended before its enter went out, not at all.
    bool bFirst = count("A: enter B") == 1;
    // Which pair is sent first is not fixed, so the names are worked out from the log and the
    // checks hold for either order.
    std::string first = bFirst ? "B" : "C";
    std::string second = bFirst ? "C" : "B";
    EXPECT_EQ(count("A: enter " + first), 1);
    EXPECT_EQ(count(first + ": enter A"), 1);
    EXPECT_EQ(count("A: enter " + second) + count("A: exit " + second), 0);
    EXPECT_EQ(count(second + ": enter A") + count(second + ": exit A"), 0);
    // B and C are 0.4 apart and overlap each other too, but neither is a trigger or has a body, so
    // the two lines of the first pair must be all there is.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TriggerEventsTest, HandlersRunAfterTheStepAndMayChangeTheWorld) {
    GameObject* a = Make("A", {0, 0});
    Add<CircleCollider2D>(a, true);
    GameObject* b = Make("B", {0.3f, 0});
    Add<CircleCollider2D>(b);
    Collider2D* seen = nullptr;
    a->GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider2D& other) {
        // A meets D in the second step and this handler runs again; without the name check it
        // would create another D.
        if (other.gameObject().name() != "B")
            return;
        // Inside Box2D's step none of this would be possible.
        GameObject* d = Make("D", {-0.9f, 0});
        Add<CircleCollider2D>(d);
        // The point is 0.3 from D's centre and 1.2 from A's, so it can be D alone. Finding it
        // shows that a collider made inside a handler can be queried straight away.
        seen = Physics2D::OverlapPoint({-1.2f, 0}, LayerMask::GetMask("Default"));
        other.SetEnabled(false);
    };
    Step();
    // Switching B off in the handler ends the contact within the same step, so enters and exits
    // arrive together. D was made after that step had looked for contacts, so its enter comes with
    // the next one.
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A", "A: exit B", "B: exit A"));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->gameObject().name(), "D");
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter D", "D: enter A"));
}

TEST_F(TriggerEventsTest, AFingerTriggerOnForOnePhysicsStepTouchesWhatLiesUnderIt) {
    GameObject* target = Make("Target", {2, 3});
    Add<CircleCollider2D>(target);
    GameObject* finger = Make("Finger", {0, 0});
    auto* fc = Add<CircleCollider2D>(finger, true);
    fc->SetRadius(0.1f);
    fc->SetEnabled(false);
    Step(2);

    fc->SetEnabled(true);
    // This puts the finger 0.1 from the target's centre, well inside it. It has been enabled just
    // before, and the single step that follows must be enough to report the contact.
    MoveTo(finger, {2.1f, 3});
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("Target: enter Finger", "Finger: enter Target"));
    // No step follows: disabling the collider sends the exits from within the call.
    fc->SetEnabled(false);
    EXPECT_THAT(Take(), UnorderedElementsAre("Target: exit Finger", "Finger: exit Target"));
}

TEST_F(TriggerEventsTest, IgnoredLayerPairsNeverTouch) {
    const int enemies = LayerMask::NameToLayer("Enemies");
    const int workers = LayerMask::NameToLayer("Workers");
    GameObject* a = Make("A", {0, 0});
    a->SetLayer(enemies);
    Add<CircleCollider2D>(a, true);
    GameObject* b = Make("B", {0.2f, 0});
    b->SetLayer(workers);
    Add<CircleCollider2D>(b);
    // Set as (enemies, workers) and read back as (workers, enemies): the pair has no order.
    Physics2D::IgnoreLayerCollision(enemies, workers);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(workers, enemies));
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    // Nothing moves here. Lifting the rule must be enough for the overlap that was there all along
    // to be reported as an enter.
    Physics2D::IgnoreLayerCollision(enemies, workers, false);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
    // A layer change while touching is seen at the next step.
    b->SetLayer(enemies);
    // B is now on the same layer as A, so ignoring that layer against itself is what ends the
    // contact. Both changes come before the step, which then sends the exits.
    Physics2D::IgnoreLayerCollision(enemies, enemies);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: exit B", "B: exit A"));
    // And moving back to a layer that touches starts the contact again.
    b->SetLayer(workers);
    Step();
    EXPECT_THAT(Take(), UnorderedElementsAre("A: enter B", "B: enter A"));
}

TEST_F(TriggerEventsTest, AnUnloadedSceneSendsExitsOnlyToObjectsThatStay) {
    // The scene is built by an empty function, so whatever is logged after the load comes from the
    // objects of the old one.
    SceneRegistry::Instance().Register("PhysicsEmptyScene", [](Scene&) {});
    GameObject* keeper = Make("Keeper", {0, 0});
    Add<CircleCollider2D>(keeper, true);
    // Moves Keeper out of reach of the scene load. Local stays behind and goes with its scene.
    DontDestroyOnLoad(keeper);
    GameObject* local = Make("Local", {0.2f, 0});
    Add<CircleCollider2D>(local);
    Step();
    ASSERT_THAT(Take(), UnorderedElementsAre("Keeper: enter Local", "Local: enter Keeper"));

    SceneManager::Instance().LoadScene("PhysicsEmptyScene");
    Step();
    // One line, not two: Local leaves with its scene and hears nothing. That differs from a single
    // Destroy, where the object that goes still logs its own exit.
    EXPECT_THAT(Take(), ElementsAre("Keeper: exit Local"));
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

} // namespace
} // namespace engine::physics_test
