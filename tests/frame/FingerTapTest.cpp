/*
 * Follows a tap from a screen point to the target under it. TapAt moves the detector and switches
 * its trigger collider on, the next physics step tells the target, and the trigger goes off again.
 * The fixture builds the detector from its registered template, and the tests place circle targets
 * in the world and tick until a physics step has run. The two target classes record taps and marks
 * for the tests to read.
 */
#include "engine/assets/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "frame/touch/AbstractFingerTapTarget.h"
#include "frame/touch/FingerTapCollisionDetector.h"
#include "frame/touch/IDamageableTapTarget.h"
#include "frame/touch/TouchTemplates.h"
#include "tests/frame/TouchTestFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using touch_testing::TouchTest;

class CountingTarget : public AbstractFingerTapTarget {
public:
    void OnFingerTap() override {
        ++taps;
        // Keeps the step count at the moment of the call, so a test can tell in which physics step
        // the tap arrived.
        tapSteps.push_back(engine::Engine::Current().PhysicsStepCount());
    }
    int taps = 0;
    std::vector<uint64_t> tapSteps;
};

// One component is both the tap target and the damage interface, so a single tap can raise `taps`
// and leave a mark. Marks are stored as text in the order they are shown.
class DamageableTarget : public CountingTarget, public IDamageableTapTarget {
public:
    bool IsDamagedByTap() override { return damagedByTap; }
    DamageVisualType GetDamageVisualType() override { return visual; }
    void ShowDamagingHit(engine::Vec2 position) override { marks.push_back("hit " + Text(position)); }
    void ShowDamagingSwipe(engine::Vec2 position, engine::Vec2 oriented) override {
        marks.push_back("swipe " + Text(position) + " towards " + Text(oriented));
    }
    // The casts drop the fraction towards zero, so marks are compared in whole units: 1.9 becomes
    // 1.
    static std::string Text(engine::Vec2 v) {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
    }

    bool damagedByTap = true;
    DamageVisualType visual = DamageVisualType::Hit;
    std::vector<std::string> marks;
};

class FingerTapTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        TouchTemplates::Register();
        const engine::Template* finger =
            engine::Templates::Instance().Find(TouchTemplates::FINGER_TAP_DETECTOR);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which uses these
        // pointers unchecked.
        ASSERT_NE(finger, nullptr);
        detector = engine::Instantiate(*finger)->GetComponent<FingerTapCollisionDetector>();
        ASSERT_NE(detector, nullptr);
        trigger = detector->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(trigger->isTrigger());
        ASSERT_FALSE(trigger->enabled());
    }

    template <class T> T* MakeTarget(const char* name, engine::Vec2 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        return go->AddComponent<T>();
    }

    /// Ticks until the next physics step has run; `before` is checked ahead of every frame.
    template <class Check> void UntilNextPhysicsStep(Check before) {
        // A frame may pass without a physics step, so the wait is on the counter and not on a
        // number of ticks. `before` runs ahead of each tick but not after the last one, which is
        // why a caller can require that nothing has happened yet.
        const uint64_t target = engine->PhysicsStepCount() + 1;
        while (engine->PhysicsStepCount() < target) {
            before();
            Tick();
        }
    }

    /// The level camera shows the world origin at the screen centre, 1920 / 19 pixels per unit.
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        // 1920 / 19 is about 101.05, so the world point (2, 1) lies at about (742.1, 1061.05) on
        // the screen.
        return {540.0f + world.x * 1920.0f / 19.0f, 960.0f + world.y * 1920.0f / 19.0f};
    }

    FingerTapCollisionDetector* detector = nullptr;
    engine::CircleCollider2D* trigger = nullptr;
};

TEST_F(FingerTapTest, ATapReachesTheTargetUnderTheFingerAtTheNextPhysicsStepAndNothingElse) {
    auto* under = MakeTarget<CountingTarget>("Under", {0.0f, 0.0f});
    auto* aside = MakeTarget<CountingTarget>("Aside", {3.0f, 0.0f});
    // A collider without a tap target, which the detector has to pass over.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->AddComponent<engine::CircleCollider2D>();
    Tick(3);

    const uint64_t stepsBefore = engine->PhysicsStepCount();
    detector->TapAt(ScreenOf({0.1f, 0.0f}));
    EXPECT_TRUE(trigger->enabled());
    EXPECT_NEAR(detector->transform().position().x, 0.1f, 1e-4f);
    UntilNextPhysicsStep([&] { EXPECT_EQ(under->taps, 0); });
    ASSERT_EQ(under->taps, 1);
    // Told during that step, before it is counted.
    EXPECT_EQ(under->tapSteps[0], stepsBefore);
    // Only the collider is switched off, so the detector object stays active for the next tap. The
    // ten further ticks check that the target is not told twice.
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(detector->gameObject().activeSelf());

    Tick(10);
    EXPECT_EQ(under->taps, 1);
    EXPECT_EQ(aside->taps, 0);
}

TEST_F(FingerTapTest, ANewTapMovesTheTriggerToTheNextTarget) {
    auto* left = MakeTarget<CountingTarget>("Left", {-2.0f, 1.0f});
    auto* right = MakeTarget<CountingTarget>("Right", {2.0f, 1.0f});
    Tick();
    detector->TapAt(ScreenOf({-2.0f, 1.0f}));
    UntilNextPhysicsStep([] {});
    // The first tap has had its physics step by now. Moved on any earlier, the trigger would have
    // left the first target before the step could find it.
    detector->TapAt(ScreenOf({2.0f, 1.0f}));
    UntilNextPhysicsStep([] {});
    Tick(5);
    EXPECT_EQ(left->taps, 1);
    EXPECT_EQ(right->taps, 1);
}

TEST_F(FingerTapTest, ADamageableTargetShowsItsMarkOnlyWhenATapHurtsIt) {
    struct Case {
        bool damagedByTap;
        DamageVisualType visual;
        const char* mark;
    };
    const Case cases[] = {
        {true, DamageVisualType::Hit, "hit 1,-2"},
        {true, DamageVisualType::Swipe, "swipe 1,-2 towards 1,1"},
        {false, DamageVisualType::Hit, nullptr},
    };
    for (const Case& c : cases) {
        auto* target = MakeTarget<DamageableTarget>("Enemy", {1.0f, -2.0f});
        target->damagedByTap = c.damagedByTap;
        target->visual = c.visual;
        Tick();
        // Off-centre on the target: the mark goes where the target is, not where the finger was.
        detector->TapAt(ScreenOf({1.2f, -2.1f}));
        UntilNextPhysicsStep([] {});
        SCOPED_TRACE(c.mark ? c.mark : "no mark");
        // The tap itself counts in all three cases, and damagedByTap decides only about the mark.
        EXPECT_EQ(target->taps, 1);
        if (c.mark != nullptr) {
            ASSERT_EQ(target->marks.size(), 1u);
            EXPECT_EQ(target->marks[0], c.mark);
        } else {
            EXPECT_TRUE(target->marks.empty());
        }
        // Each case puts its enemy on the same spot, so the old one is destroyed, with a tick in
        // between, before the next is created.
        engine::Destroy(&target->gameObject());
        Tick();
    }
}

} // namespace
} // namespace game
