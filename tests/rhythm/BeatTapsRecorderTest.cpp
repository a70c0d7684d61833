/*
 * Follows a tap from scripted input to its three effects: the listeners' call, the finger trigger
 * that reaches a target through physics, and the ripple. The fixture builds a recorder with a
 * finger object, one listener and one target, and the tests script touches or the space key for a
 * given frame and then tick. Listeners hear within the tap's own frame, while the trigger and the
 * ripple wait for physics steps, so the tests count frames for the former and steps for the
 * latter.
 */
#include "rhythm/judging/BeatTapsRecorder.h"

#include "engine/assets/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "frame/fx/FxStateManager.h"
#include "frame/fx/TapWave.h"
#include "frame/touch/AbstractFingerTapTarget.h"
#include "frame/touch/TouchTemplates.h"
#include "rhythm/judging/IBeatTapsRecorderListener.h"
#include "tests/frame/TouchTestFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using touch_testing::TouchTest;

// Stores the physics step count at each hit. The count goes up after a step's callbacks, so a hit
// during a step records the number from before that step.
class TapTarget : public AbstractFingerTapTarget {
public:
    void OnFingerTap() override { tapSteps.push_back(engine::Engine::Current().PhysicsStepCount()); }
    std::vector<uint64_t> tapSteps;
};

/// Notes the frame of each tap it hears, and may run something while it hears it.
class TapListener : public IBeatTapsRecorderListener {
public:
    explicit TapListener(std::vector<std::string>* order = nullptr, std::string name = {})
        : order(order), name(std::move(name)) {}
    void OnTapRecorded() override {
        frames.push_back(engine::Engine::Current().FrameCount());
        if (order != nullptr)
            order->push_back(name);
        // Runs after the frame and name are noted and while the recorder is still telling its
        // listeners, so a test can change the listener list in the middle of that round.
        if (during)
            during();
    }
    std::vector<uint64_t> frames;
    // Not owned: several listeners may share one list to show the order of their calls, and it has
    // to outlive them. When null, just the frames are noted.
    std::vector<std::string>* order;
    std::string name;
    std::function<void()> during;
};

class BeatTapsRecorderTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        // The finger template has to be registered before the lookup below can find it.
        TouchTemplates::Register();
        const engine::Template* finger =
            engine::Templates::Instance().Find(TouchTemplates::FINGER_TAP_DETECTOR);
        ASSERT_NE(finger, nullptr);
        fingerObject = engine::Instantiate(*finger);
        trigger = fingerObject->GetComponent<engine::CircleCollider2D>();
        {
            // The scene sets its fields before the recorder comes to life.
            engine::ConstructionScope scene;
            recorder = engine::GameObject::Create("Recorder")->AddComponent<BeatTapsRecorder>();
            recorder->FingerTapDetectorGameObject = fingerObject;
            recorder->IsRecording = true;
            recorder->TapFeedbackEnabled = true;
        }
        recorder->AddListener(&listener);
        target = MakeTarget({1.0f, -2.0f});
        Tick();
    }

    TapTarget* MakeTarget(engine::Vec2 at) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->transform().SetPosition({at.x, at.y, 0.0f});
        // With a radius of 0.5 around (1, -2), a tap at (1.1, -2) lands inside, while those at (0,
        // 0) and (-2, 3) fall well outside.
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        return go->AddComponent<TapTarget>();
    }

    /// The level camera shows the world origin at the screen centre, 1920 / 19 pixels per unit.
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        // For example (1, -2) gives x = 540 + 101.05 = 641.05 and y = 960 - 202.11 = 757.89;
        // screen y grows upwards like world y.
        return {540.0f + world.x * 1920.0f / 19.0f, 960.0f + world.y * 1920.0f / 19.0f};
    }

    std::vector<TapWave*> Ripples() const {
        // Searches below the recorder's object, so it finds ripples that are parented there.
        return recorder->gameObject().GetComponentsInChildren<TapWave>();
    }

    /// Ticks until a physics step has run.
    void UntilPhysicsStep() {
        // The goal is one more than the present count, so at least one frame runs even if a step
        // has just happened.
        const uint64_t target = engine->PhysicsStepCount() + 1;
        while (engine->PhysicsStepCount() < target)
            Tick();
    }

    /// Taps at a world point in the next frame and runs it.
    void TapNextFrame(engine::Vec2 world) {
        const engine::Vec2 screen = ScreenOf(world);
        // The frame number is taken before the tick, so the tap falls in the very frame that the
        // tick runs.
        script->Tap(When::AtFrame(NextFrame()), Point::Pixels(screen.x, screen.y));
        Tick();
    }

    engine::GameObject* fingerObject = nullptr;
    engine::CircleCollider2D* trigger = nullptr;
    BeatTapsRecorder* recorder = nullptr;
    TapTarget* target = nullptr;
    TapListener listener;
};

TEST_F(BeatTapsRecorderTest, ListenersHearATapAtOnceTheTriggerFollowsOnePhysicsStepLaterAndTheRippleAfterIt) {
    // One physics step every third frame, so that the frames between show what waits for the step.
    engine->SetFixedDeltaTime(0.05f);
    // Starting right after a step leaves frames without one between the tap and the next step;
    // otherwise the loop below might have nothing to observe.
    UntilPhysicsStep();
    const uint64_t frame = NextFrame();
    TapNextFrame({1.1f, -2.0f});
    // Heard in the tap's own frame, without waiting for physics.
    EXPECT_EQ(listener.frames, std::vector<uint64_t>{frame});

    const uint64_t stepsAtTap = engine->PhysicsStepCount();
    while (engine->PhysicsStepCount() == stepsAtTap) {
        EXPECT_TRUE(Ripples().empty()) << "frame " << engine->FrameCount();
        EXPECT_FALSE(trigger->enabled());
        Tick();
    }
    const uint64_t stepOfTrigger = engine->PhysicsStepCount();
    EXPECT_TRUE(trigger->enabled());
    // The finger goes to the tapped point, 1.1, and not to the target's centre at 1.0.
    EXPECT_NEAR(fingerObject->transform().position().x, 1.1f, 1e-3f);
    EXPECT_TRUE(target->tapSteps.empty());

    // The target hears of it during the next step, which turns the trigger off; the ripple comes
    // only then.
    while (engine->PhysicsStepCount() == stepOfTrigger) {
        EXPECT_TRUE(target->tapSteps.empty());
        EXPECT_TRUE(Ripples().empty()) << "frame " << engine->FrameCount();
        Tick();
    }
    // The hit happened in the step after the one that turned the trigger on, so it carries the
    // count as it stood before that step ended.
    EXPECT_EQ(target->tapSteps, std::vector<uint64_t>{stepOfTrigger});
    EXPECT_FALSE(trigger->enabled());
    ASSERT_EQ(Ripples().size(), 1u);
    EXPECT_NEAR(Ripples()[0]->transform().position().x, 1.1f, 1e-3f);
    EXPECT_NEAR(Ripples()[0]->transform().position().y, -2.0f, 1e-3f);
    Tick(60);
    // A full second later there is still one call and one hit, so a single tap does not fire the
    // trigger again.
    EXPECT_EQ(listener.frames.size(), 1u);
    EXPECT_EQ(target->tapSteps.size(), 1u);
    EXPECT_TRUE(Ripples().empty()); // the ripple has played and gone
}

TEST_F(BeatTapsRecorderTest, ATouchOnAButtonIsNoTapButTheSpaceKeyAlwaysIs) {
    const engine::Vec2 button = ScreenOf({1.0f, -2.0f});
    // The button covers the target's own position, so the same touch would have hit the target if
    // the button did not take it.
    MakeButton(button, {200.0f, 120.0f});
    Tick();
    TapNextFrame({1.0f, -2.0f});
    // Enough frames for the delayed effects too: the space key below shows its ripple within the
    // same five.
    Tick(5);
    EXPECT_TRUE(listener.frames.empty());
    EXPECT_TRUE(Ripples().empty());
    EXPECT_TRUE(target->tapSteps.empty());

    // The pointer still over the button: the key is a tap all the same.
    const uint64_t frame = NextFrame();
    script->Key(When::AtFrame(frame), engine::KeyCode::Space);
    Tick(5);
    EXPECT_EQ(listener.frames, std::vector<uint64_t>{frame});
    EXPECT_EQ(Ripples().size(), 1u);
}

TEST_F(BeatTapsRecorderTest, AtMostOneTapAFrame) {
    const engine::Vec2 screen = ScreenOf({-2.0f, 3.0f});
    const uint64_t frame = NextFrame();
    script->Tap(When::AtFrame(frame), Point::Pixels(screen.x, screen.y));
    // Both inputs carry the same frame number, so the recorder meets them together and must count
    // them as one tap.
    script->Key(When::AtFrame(frame), engine::KeyCode::Space);
    Tick(5);
    EXPECT_EQ(listener.frames, std::vector<uint64_t>{frame});
    EXPECT_EQ(Ripples().size(), 1u);
    // The next frame brings a tap of its own.
    script->Key(When::AtFrame(NextFrame()), engine::KeyCode::Space);
    Tick(3);
    EXPECT_EQ(listener.frames.size(), 2u);
}

TEST_F(BeatTapsRecorderTest, TheFlagsAndTheEffectBlockDecideWhatATapDoes) {
    // The two results are independent: heard follows recording alone, while shown needs feedback
    // on and no block. A paused level, with recording on and feedback off, is therefore heard but
    // not shown.
    struct Case {
        const char* what;
        bool recording;
        bool feedback;
        bool blocked;
        bool heard;
        bool shown; // ripple and finger trigger
    };
    const Case cases[] = {
        {"play", true, true, false, true, true},
        {"training count-down", false, true, false, false, true},
        {"paused level", true, false, false, true, false},
        {"a worker's own ripple", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener and target are shared by all the cases, so their notes are emptied to let
        // each case count from zero.
        listener.frames.clear();
        target->tapSteps.clear();
        recorder->IsRecording = c.recording;
        recorder->TapFeedbackEnabled = c.feedback;
        FxStateManager::Instance().SetBlockTapWave(c.blocked);
        TapNextFrame({1.0f, -2.0f});
        UntilPhysicsStep();
        // After the first step the trigger is on if feedback is shown. The second step below turns
        // it off, reports the hit and lets the ripple come, so this check has to stand between the
        // two.
        EXPECT_EQ(trigger->enabled(), c.shown);
        UntilPhysicsStep();
        EXPECT_EQ(Ripples().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(listener.frames.size(), c.heard ? 1u : 0u);
        EXPECT_EQ(target->tapSteps.size(), c.shown ? 1u : 0u);
        Tick(60); // the ripple goes
    }
}

TEST_F(BeatTapsRecorderTest, ListenersAreToldInOrderAndMayLeaveWhileTold) {
    std::vector<std::string> order;
    TapListener first(&order, "first");
    TapListener second(&order, "second");
    TapListener third(&order, "third");
    // Leaves just the three local listeners, which write to the shared list.
    recorder->RemoveListener(&listener);
    recorder->AddListener(&first);
    recorder->AddListener(&second);
    recorder->AddListener(&third);
    // The first removes the second while it is told: the second is not told of this tap.
    first.during = [&] { recorder->RemoveListener(&second); };
    TapNextFrame({0.0f, 0.0f});
    // The third is still told although the list shrank during the round, so a removal must not
    // make the recorder skip the next listener.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    first.during = nullptr;
    // A second tap with no removal under way shows that the second listener stays out and the
    // others keep their order.
    script->Key(When::AtFrame(NextFrame()), engine::KeyCode::Space);
    Tick(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "first", "third"}));
}

TEST_F(BeatTapsRecorderTest, ADisabledRecorderNoticesNothing) {
    recorder->SetEnabled(false);
    TapNextFrame({1.0f, -2.0f});
    Tick(5);
    EXPECT_TRUE(listener.frames.empty());
    EXPECT_TRUE(Ripples().empty());
    recorder->SetEnabled(true);
    TapNextFrame({1.0f, -2.0f});
    // A count of one also shows that the tap made while disabled was dropped, not kept and
    // delivered later.
    EXPECT_EQ(listener.frames.size(), 1u);
}

} // namespace
} // namespace game
