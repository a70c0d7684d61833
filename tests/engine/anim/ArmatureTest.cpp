#include "engine/anim/Armature.h"

#include "engine/anim/ArmatureFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using engine::Armature;
using engine::ArmatureFactory;
using engine::Vec3;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float DEG = 0.017453292519943295f;

class ArmatureTest : public game::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& factory = ArmatureFactory::Instance();
        ASSERT_NE(factory.LoadSkeletonData("anim_fixture/fixture_ske", 0.01f), nullptr);
        ASSERT_NE(factory.LoadTextureAtlasData("anim_fixture/fixture_tex", 1.0f), nullptr);
        armature = factory.BuildArmatureComponent("TestArmature");
        ASSERT_NE(armature, nullptr);
    }

    engine::Transform& Bone(const char* name) { return armature->GetBone(name)->transform(); }
    engine::Transform& Slot(const char* name) { return armature->GetSlot(name)->transform(); }

    animtest::ScopedRoots roots{{animtest::FixtureRoot()}};
    game::testing::LogCapture log;
    Armature* armature = nullptr;
};

TEST_F(ArmatureTest, PlayOnceRaisesOneLoopCompleteThenOneCompleteAtTheEnd) {
    animtest::EventRecorder rec(*armature);
    uint64_t completeFrame = 0;
    armature->AddEventListener("complete",
                               [&](const engine::ArmatureEvent&) { completeFrame = engine->FrameCount(); });

    armature->Play("move", 1);
    EXPECT_TRUE(armature->IsPlaying());
    Tick(59);
    EXPECT_EQ(rec.Count("complete:move"), 0);
    EXPECT_TRUE(armature->IsPlaying());
    Tick(1);
    EXPECT_EQ(completeFrame, 60u); // 1 s at 60 frames a second
    Tick(120);

    std::vector<std::string> expected{"start:move", "frameEvent:move:hit", "loopComplete:move",
                                      "complete:move"};
    EXPECT_EQ(rec.events, expected);
    EXPECT_FALSE(armature->IsPlaying());
    EXPECT_TRUE(armature->IsCompleted());
    EXPECT_EQ(armature->lastAnimationName(), "move");
    // The last pose stays: the end of the translation.
    EXPECT_NEAR(Bone("arm").localPosition().x, 3.0f, 1e-4f);
}

struct CountCase {
    const char* animation;
    int playTimes;
    int loopsAfterTwoSeconds;
    bool completes;
    uint64_t completeFrame; // 0 when it never completes
};

class ArmaturePlayTimesTest : public ArmatureTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ArmaturePlayTimesTest, CountsLoopsAndCompletesOnlyAfterTheLast) {
    const CountCase& c = GetParam();
    animtest::EventRecorder rec(*armature);
    uint64_t completeFrame = 0;
    armature->AddEventListener("complete",
                               [&](const engine::ArmatureEvent&) { completeFrame = engine->FrameCount(); });

    armature->Play(c.animation, c.playTimes);
    Tick(120);

    std::string name = c.animation;
    EXPECT_EQ(rec.Count("loopComplete:" + name), c.loopsAfterTwoSeconds);
    EXPECT_EQ(rec.Count("complete:" + name), c.completes ? 1 : 0);
    EXPECT_EQ(completeFrame, c.completeFrame);
    EXPECT_EQ(armature->IsPlaying(), !c.completes);
    EXPECT_EQ(armature->currentLoopsDone(), c.loopsAfterTwoSeconds);
}

// "short" lasts 0.25 s (5 frames at 20 a second) and is authored once; "double" 0.25 s authored
// twice; "loop" 0.5 s authored for ever.
INSTANTIATE_TEST_SUITE_P(Counts, ArmaturePlayTimesTest,
                         ::testing::Values(CountCase{"short", 1, 1, true, 15},   //
                                           CountCase{"short", 3, 3, true, 45},   //
                                           CountCase{"short", 0, 8, false, 0},   // 0 overrides the count
                                           CountCase{"short", -1, 1, true, 15},  // authored once
                                           CountCase{"double", -1, 2, true, 30}, // authored twice
                                           CountCase{"loop", -1, 4, false, 0},   // authored for ever
                                           CountCase{"loop", 2, 2, true, 60}));  // a count overrides it

TEST_F(ArmatureTest, ALongFrameRaisesEveryLoopEndItCrosses) {
    animtest::EventRecorder rec(*armature);
    armature->SetTimeScale(51.0f); // 0.85 s of animation per frame; 2.55 s in three frames
    armature->Play("loop", 0);
    Tick(3);
    EXPECT_EQ(rec.Count("loopComplete:loop"), 5);
    EXPECT_EQ(rec.Count("frameEvent:loop:tick"), 6); // at 0, 0.5, ..., 2.5 s
    EXPECT_EQ(rec.Count("frameEvent:loop:tock"), 5); // at 0.25, ..., 2.25 s
    EXPECT_NEAR(armature->currentTime(), 0.05f, 1e-4f);
}

TEST_F(ArmatureTest, FrameEventsArriveOncePerLoopInTimeOrder) {
    animtest::EventRecorder rec(*armature);
    armature->Play("loop", 0);
    Tick(61); // just past two loops
    std::vector<std::string> expected{"start:loop",        "frameEvent:loop:tick", "frameEvent:loop:tock",
                                      "loopComplete:loop", "frameEvent:loop:tick", "frameEvent:loop:tock",
                                      "loopComplete:loop", "frameEvent:loop:tick"};
    EXPECT_EQ(rec.events, expected);
}

TEST_F(ArmatureTest, TimeScaleZeroFreezesAndOtherScalesStretch) {
    animtest::EventRecorder rec(*armature);
    armature->Play("move", 1);
    Tick(30);
    const float x = Bone("arm").localPosition().x;

    engine->SetTimeScale(0.0f); // the game paused
    Tick(120);
    EXPECT_FLOAT_EQ(Bone("arm").localPosition().x, x);
    engine->SetTimeScale(1.0f);

    armature->SetTimeScale(0.0f);
    Tick(120);
    EXPECT_FLOAT_EQ(Bone("arm").localPosition().x, x);
    EXPECT_EQ(rec.Count("complete:move"), 0);
    EXPECT_TRUE(armature->IsPlaying());

    armature->SetTimeScale(0.5f); // the remaining 0.5 s take 1 s
    Tick(59);
    EXPECT_EQ(rec.Count("complete:move"), 0);
    Tick(1);
    EXPECT_EQ(rec.Count("complete:move"), 1);
}

TEST_F(ArmatureTest, PlayConfigStartsAtAPositionWithItsOwnTimeScale) {
    engine::AnimationConfig config;
    config.animation = "move";
    config.playTimes = 1;
    config.position = 0.5f;
    config.timeScale = 2.0f;
    armature->Play(config);
    EXPECT_NEAR(Bone("arm").localPosition().x, 2.0f, 1e-5f); // the pose at 0.5 s at once
    bool completed = false;
    armature->AddEventListener("complete", [&](const engine::ArmatureEvent&) { completed = true; });
    Tick(14);
    EXPECT_FALSE(completed);
    Tick(1); // 0.5 s left at double speed
    EXPECT_TRUE(completed);
}

TEST_F(ArmatureTest, AFadeBlendsThePoseShownIntoTheNewAnimation) {
    struct Case {
        float fadeIn, fadeOut; // seconds
        float xAtOnce;         // the arm's x just after the play
        float xAfter3;         // after 3 frames (0.05 s)
        float yAfter3;
    };
    // "pose" holds the arm at (0, 0.1); "move" starts it at (1, 0) and runs 2 units a second.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1.1f, 0.0f},
        {0.15f, 0.15f, 0.0f, 1.1f / 3.0f, 0.1f * 2.0f / 3.0f}, // a third of the way into "move"
        {0.15f, 0.0f, 0.0f, 1.1f / 3.0f, 0.1f * 2.0f / 3.0f},  // the fade-in alone, the same way
        {0.0f, 0.15f, 0.0f, 1.1f / 3.0f, 0.1f * 2.0f / 3.0f},  // and the fade-out alone
        // Fades of their own lengths: half through the fade-in and a third through the fade-out,
        // the new pose weighs 1/2 to the old one's 2/3.
        {0.1f, 0.15f, 0.0f, 1.1f * 3.0f / 7.0f, 0.1f * 4.0f / 7.0f},
        // A third through the fade-in and half through the fade-out: 1/3 to 1/2.
        {0.15f, 0.1f, 0.0f, 1.1f * 2.0f / 5.0f, 0.1f * 3.0f / 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fadeIn) + " in, " + std::to_string(c.fadeOut) + " out");
        armature->Play("pose", 1);
        Tick(2);
        ASSERT_NEAR(Bone("arm").localPosition().x, 0.0f, 1e-5f);
        engine::AnimationConfig config;
        config.animation = "move";
        config.playTimes = 1;
        config.fadeInTime = c.fadeIn;
        config.fadeOutTime = c.fadeOut;
        armature->Play(config);
        EXPECT_NEAR(Bone("arm").localPosition().x, c.xAtOnce, 1e-4f);
        Tick(3);
        EXPECT_NEAR(Bone("arm").localPosition().x, c.xAfter3, 1e-3f);
        EXPECT_NEAR(Bone("arm").localPosition().y, c.yAfter3, 1e-3f);
        Tick(6); // 0.15 s: the fade is over
        EXPECT_NEAR(Bone("arm").localPosition().x, 1.3f, 1e-3f);
        EXPECT_NEAR(Bone("arm").localPosition().y, 0.0f, 1e-4f);
    }
}

TEST_F(ArmatureTest, StopKeepsThePoseAndRaisesNoComplete) {
    animtest::EventRecorder rec(*armature);
    armature->Play("move", 1);
    Tick(30);
    armature->Stop();
    const Vec3 stopped = Bone("arm").localPosition();
    Tick(120);
    EXPECT_FALSE(armature->IsPlaying());
    EXPECT_FALSE(armature->IsCompleted());
    EXPECT_EQ(rec.Count("complete:move"), 0);
    EXPECT_EQ(rec.Count("loopComplete:move"), 0);
    EXPECT_EQ(Bone("arm").localPosition(), stopped);
    EXPECT_NEAR(stopped.x, 2.0f, 0.02f);
}

TEST_F(ArmatureTest, BonesAndPartsFollowTheKeysThroughTheBoneTree) {
    armature->Play("move", 1);
    Tick(15); // 0.25 s
    // Linear translation: rest 1 unit plus a quarter of 2 units.
    EXPECT_NEAR(Bone("arm").localPosition().x, 1.5f, 1e-4f);
    // In-out over 90 degrees: a quarter of the way in is 2 * 0.25^2 = 0.125 of the turn.
    const float angle = 11.25f;
    EXPECT_NEAR(Bone("arm").localEulerAngles().z, angle, 1e-3f);

    // The hand bone sits 0.5 units out along the turned arm; the stick part is pivoted at its left end
    // (40 pixels long), so its centre lies 0.2 units out.
    const Vec3 arm = Bone("arm").position();
    const float c = std::cos(angle * DEG), s = std::sin(angle * DEG);
    const Vec3 hand = Bone("hand").position();
    EXPECT_NEAR(hand.x, arm.x + 0.5f * c, 1e-4f);
    EXPECT_NEAR(hand.y, arm.y + 0.5f * s, 1e-4f);
    const Vec3 stick = Slot("arm").position();
    EXPECT_NEAR(stick.x, arm.x + 0.2f * c, 1e-4f);
    EXPECT_NEAR(stick.y, arm.y + 0.2f * s, 1e-4f);

    Tick(15); // 0.5 s: half of the turn
    EXPECT_NEAR(Bone("arm").localEulerAngles().z, 45.0f, 0.05f);
}

TEST_F(ArmatureTest, ScaleStepAndColourTimelines) {
    armature->Play("short", 1);
    Tick(6); // 0.1 s of 0.25 s: 40 % of the way from (1, 1) to (2, 0.5)
    EXPECT_NEAR(Bone("hand").localScale().x, 1.4f, 1e-4f);
    EXPECT_NEAR(Bone("hand").localScale().y, 0.8f, 1e-4f);

    armature->Play("loop", 0);
    Tick(12); // 0.2 s: a Step key holds its value until the next key
    EXPECT_NEAR(Bone("hand").localPosition().y, 0.0f, 1e-5f);
    Tick(6); // 0.3 s
    EXPECT_NEAR(Bone("hand").localPosition().y, 0.4f, 1e-5f);
    EXPECT_NEAR(Bone("hand").localScale().x, 1.0f, 1e-6f); // "loop" has no scale keys: the rest pose

    engine::SpriteRenderer* hand = armature->GetSlotRenderer("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(hand->color().a, 0.5f, 1e-6f); // the slot's own colour
    armature->Play("fade", 1);
    Tick(15); // 0.25 s: the key alpha is 0.75, times the slot's 0.5
    EXPECT_NEAR(hand->color().a, 0.375f, 1e-4f);
    EXPECT_NEAR(hand->color().g, 128.0f / 255.0f, 1e-4f);
    EXPECT_TRUE(hand->enabled());
    Tick(18); // 0.55 s: hidden from 0.5 s on
    EXPECT_FALSE(hand->enabled());

    armature->Play("move", 1); // no slot keys: back to the slot's own look
    EXPECT_TRUE(hand->enabled());
    EXPECT_NEAR(hand->color().a, 0.5f, 1e-6f);
}

TEST_F(ArmatureTest, FlipXMirrorsEveryPartAboutTheArmatureOrigin) {
    armature->transform().SetLocalPosition({3.0f, 1.0f, 0.0f});
    armature->Play("move", 1);
    Tick(15);
    const Vec3 stick = Slot("arm").position();
    const Vec3 hand = Slot("hand").position();
    const float angle = Slot("arm").eulerAngles().z;

    armature->SetFlipX(true);
    EXPECT_TRUE(armature->flipX());
    EXPECT_NEAR(Slot("arm").position().x, 6.0f - stick.x, 1e-4f);
    EXPECT_NEAR(Slot("arm").position().y, stick.y, 1e-4f);
    EXPECT_NEAR(Slot("hand").position().x, 6.0f - hand.x, 1e-4f);
    EXPECT_NEAR(Slot("hand").position().y, hand.y, 1e-4f);
    EXPECT_NEAR(Slot("arm").eulerAngles().z, -angle, 1e-3f);
    EXPECT_TRUE(armature->GetSlotRenderer("arm")->flipX());

    // The mirror holds while the animation goes on, and undoes cleanly.
    Tick(15);
    const float flippedX = Slot("arm").position().x;
    armature->SetFlipX(false);
    EXPECT_NEAR(Slot("arm").position().x, 6.0f - flippedX, 1e-4f);
    EXPECT_FALSE(armature->GetSlotRenderer("arm")->flipX());
}

TEST_F(ArmatureTest, SortingOrderAndLayerReachEverySlotInDrawOrder) {
    armature->SetSortingOrder(25000);
    armature->SetSortingLayerName("Foreground");
    // "body" is listed first but drawn last ("order": 5).
    const std::pair<const char*, int> expected[] = {{"arm", 0}, {"hand", 1}, {"body", 2}};
    for (const auto& [slot, sub] : expected) {
        engine::SpriteRenderer* r = armature->GetSlotRenderer(slot);
        ASSERT_NE(r, nullptr) << slot;
        EXPECT_EQ(r->sortingOrder(), 25000) << slot;
        EXPECT_EQ(r->sortingSubOrder(), sub) << slot;
        EXPECT_EQ(r->sortingLayerName(), "Foreground") << slot;
    }
}

TEST_F(ArmatureTest, UnknownAnimationWarnsAndLeavesThePlayAlone) {
    armature->Play("move", 1);
    Tick(10);
    armature->Play("no_such_animation", 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"no_such_animation", "TestArmature"}), 1);
    EXPECT_TRUE(armature->IsPlaying());
    EXPECT_EQ(armature->lastAnimationName(), "move");
    EXPECT_FALSE(armature->HasAnimation("no_such_animation"));
    EXPECT_TRUE(armature->HasAnimation("move"));
    const std::vector<std::string> names{"move", "short", "double", "loop", "fade", "pose"};
    EXPECT_EQ(armature->animationNames(), names);
}

TEST_F(ArmatureTest, AZeroLengthAnimationEndsAfterOneUpdateWithoutHanging) {
    animtest::EventRecorder rec(*armature);
    armature->Play("pose", -1);
    EXPECT_NEAR(Bone("arm").localPosition().x, 0.0f, 1e-6f); // rest 100 px, key -100 px
    EXPECT_NEAR(Bone("arm").localPosition().y, 0.1f, 1e-6f);
    Tick(3);
    EXPECT_EQ(rec.Count("loopComplete:pose"), 1);
    EXPECT_EQ(rec.Count("complete:pose"), 1);
    EXPECT_FALSE(armature->IsPlaying());

    armature->Play("pose", 0); // for ever: one loop end per update
    Tick(3);
    EXPECT_EQ(rec.Count("loopComplete:pose"), 4);
    EXPECT_EQ(rec.Count("complete:pose"), 1);
}

TEST_F(ArmatureTest, AStopInALoopCompleteListenerEndsTheLoopWithoutComplete) {
    // The door's loading loop: stop at the end of the loop running when the stop was asked.
    animtest::EventRecorder rec(*armature);
    bool stopAsked = false;
    int stops = 0;
    armature->AddEventListener("loopComplete", [&](const engine::ArmatureEvent& e) {
        if (!stopAsked)
            return;
        ++stops;
        e.armature->Stop();
    });
    armature->Play("loop", -1);
    Tick(40); // 0.67 s, in the second loop
    stopAsked = true;
    Tick(60);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(rec.Count("loopComplete:loop"), 2);
    EXPECT_EQ(rec.Count("complete:loop"), 0);
    EXPECT_EQ(rec.events.back(), "loopComplete:loop"); // nothing of a next loop
    EXPECT_FALSE(armature->IsPlaying());

    // Also when the frame reaches well past the loop end.
    rec.events.clear();
    stopAsked = false;
    armature->SetTimeScale(45.0f); // 0.75 s a frame
    armature->Play("loop", -1);
    stopAsked = true;
    Tick(3);
    const std::vector<std::string> expected{"start:loop", "frameEvent:loop:tick", "frameEvent:loop:tock",
                                            "loopComplete:loop"};
    EXPECT_EQ(rec.events, expected);
    EXPECT_NEAR(Bone("hand").localPosition().y, 0.0f, 1e-6f); // the pose of the loop's start
}

TEST_F(ArmatureTest, ListenersMayPlayAndChangeListenersFromInsideACallback) {
    int once = 0;
    armature->AddEventListenerOnce("complete", [&](const engine::ArmatureEvent&) { ++once; });

    // A listener that removes itself; the listener after it still hears the same event.
    int selfRemoving = 0, after = 0, added = 0;
    Armature::ListenerId self = 0;
    self = armature->AddEventListener("complete", [&](const engine::ArmatureEvent& e) {
        ++selfRemoving;
        e.armature->RemoveEventListener(self);
        // Added during the event: hears only later ones.
        e.armature->AddEventListener("complete", [&](const engine::ArmatureEvent&) { ++added; });
    });
    armature->AddEventListener("complete", [&](const engine::ArmatureEvent&) { ++after; });

    // Chaining: "short" plays "double" when it completes.
    std::vector<std::string> completed;
    armature->AddEventListener("complete", [&](const engine::ArmatureEvent& e) {
        completed.emplace_back(e.animationName);
        if (e.animationName == "short")
            e.armature->Play("double", -1);
    });

    armature->Play("short", 1);
    Tick(15);
    EXPECT_EQ(armature->lastAnimationName(), "double");
    EXPECT_TRUE(armature->IsPlaying());
    EXPECT_EQ(once, 1);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(added, 0);

    Tick(30); // "double": two loops of 0.25 s
    const std::vector<std::string> expected{"short", "double"};
    EXPECT_EQ(completed, expected);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(armature->IsPlaying());
}

TEST_F(ArmatureTest, RemovedAndUnknownListenersAreHandledSafely) {
    int calls = 0;
    Armature::ListenerId id =
        armature->AddEventListener("loopComplete", [&](const engine::ArmatureEvent&) { ++calls; });
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(armature->HasEventListener("loopComplete"));
    armature->RemoveEventListener(id);
    armature->RemoveEventListener(id);    // twice: ignored
    armature->RemoveEventListener(12345); // unknown: ignored
    EXPECT_FALSE(armature->HasEventListener("loopComplete"));
    EXPECT_EQ(armature->AddEventListener("finished", [](const engine::ArmatureEvent&) {}), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"finished"}), 1);

    armature->Play("short", 1);
    Tick(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(ArmatureTest, StopAndPlayInsideAFrameEventEndTheOldPlayAtOnce) {
    animtest::EventRecorder rec(*armature);
    armature->AddEventListener("frameEvent", [](const engine::ArmatureEvent& e) {
        if (e.name == "hit")
            e.armature->Play("loop", 0);
    });
    armature->Play("move", 1);
    Tick(90);
    EXPECT_EQ(rec.Count("complete:move"), 0);
    EXPECT_EQ(rec.Count("loopComplete:move"), 0);
    EXPECT_EQ(armature->lastAnimationName(), "loop");
    EXPECT_GE(rec.Count("loopComplete:loop"), 1);
}

} // namespace
