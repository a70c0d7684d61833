// The pointing hand: cycles that keep to the beat, stops at a cycle's end or at once, the nudge's
// side from the hand's turn, the slice, the glide to a new place.

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/rhythm/InternSceneSupport.h"

#include <cmath>

namespace game::testing {
namespace {

// One beat at 90 beats per minute, 0.6667 s. At this tempo a rise of 0.3 beat lasts 0.2 s and the
// remaining 0.7 beat lasts 0.467 s, which are the times expected below.
constexpr float BEAT_90 = 60.0f / 90.0f;

// Each test makes a hand with MakeHand, lets one frame pass, reads the rest position and only then
// starts a movement. Record and Peak measure by ticking the engine themselves, so calling one of
// them also moves the scene forward by the time it covers.
class HandAssistantManagerTest : public InternSceneTest {
protected:
    /// A hand on the overlay canvas that does not move by itself; `setup` runs before its hooks.
    HandAssistantManager* MakeHand(const std::function<void(HandAssistantManager&)>& setup = {}) {
        // The scope lasts until the return, so the fields set here are in place before the hand's
        // hooks run. A MoveOnAwake set after the scope had closed would come too late.
        engine::ConstructionScope scope;
        engine::GameObject* go = Instantiate(InternTemplates::POINTING_HAND, &Canvas()->transform());
        auto* hand = go->GetComponent<HandAssistantManager>();
        hand->MoveOnAwake = false;
        hand->beatDuration = BEAT_90;
        // Runs after the defaults above, so a test can override them, for instance to switch
        // MoveOnAwake back on.
        if (setup)
            setup(*hand);
        return hand;
    }

    /// Local position, x angle and scale of the hand every frame for `seconds`, with the frame's time.
    struct Sample {
        // Seconds since Record was called, not since the movement began. The first sample is
        // already one frame in, because the tick comes before the reading.
        float t;
        engine::Vec3 position;
        float angleX;
        float scale;
    };
    std::vector<Sample> Record(HandAssistantManager& hand, float seconds) {
        std::vector<Sample> samples;
        const float start = engine::Time::time();
        // Adding 0.5 rounds to the nearest whole frame: a quotient of 39.9999 gives 40 frames,
        // where plain truncation would lose one.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            Tick();
            engine::Transform& t = hand.transform();
            samples.push_back(
                {engine::Time::time() - start, t.localPosition(), t.localEulerAngles().x, t.localScale().x});
        }
        return samples;
    }

    /// The largest offset from `start` along each axis over one beat (with its sign).
    engine::Vec3 Peak(HandAssistantManager& hand, engine::Vec3 start) {
        engine::Vec3 peak;
        for (const Sample& s : Record(hand, BEAT_90)) {
            // The axes are tracked separately, so x and y may come from different frames. Sizes
            // are compared but the signed offset is stored: offsets of 10, -50 and 20 leave -50,
            // which tells the direction as well as the distance.
            const engine::Vec3 d = s.position - start;
            if (std::fabs(d.x) > std::fabs(peak.x))
                peak.x = d.x;
            if (std::fabs(d.y) > std::fabs(peak.y))
                peak.y = d.y;
        }
        return peak;
    }
};

TEST_F(HandAssistantManagerTest, TapCycleAt90BpmRisesFor0Point2AndFallsFor0Point467) {
    HandAssistantManager* hand = MakeHand();
    Tick();
    const float y0 = hand->transform().localPosition().y;
    hand->PlayTapMovement();
    // The tap starts enlarged, shrinks to 1.0 at the top and is back at 1.1 when it is down. The
    // scale is set inside the call, before any frame has passed.
    EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1.1f);
    // The tween starts moving on the frame after it is made.
    Tick();
    // Two beats take in the peaks of two cycles.
    std::vector<Sample> s = Record(*hand, 2.0f * BEAT_90);
    size_t top = 0;
    // Only the first beat is searched, so the equally high peak of the second cycle cannot win.
    // The strict comparison keeps the earliest of equal heights.
    for (size_t i = 0; i < s.size() && s[i].t < BEAT_90; ++i)
        if (s[i].position.y > s[top].position.y)
            top = i;
    EXPECT_NEAR(s[top].t, 0.2f, 1.5f * FRAME) << "up in 0.3 beat";
    EXPECT_NEAR(s[top].position.y, y0 + 50.0f, 1.0f);
    EXPECT_NEAR(s[top].scale, 1.0f, 0.01f);
    EXPECT_NEAR(s[top].angleX, 40.0f, 1.0f);
    for (const Sample& sample : s) {
        // Sample times are sums of frames and rarely equal 0.4 exactly, so a window of half a
        // frame on either side picks the nearest one. 0.4 s is 0.2 s of rise plus 0.2 s of turning
        // back.
        if (std::fabs(sample.t - 0.4f) < 0.5f * FRAME) {
            EXPECT_NEAR(sample.angleX, 0.0f, 0.5f) << "turned back over the up duration";
        }
        if (std::fabs(sample.t - BEAT_90) < 0.5f * FRAME) {
            EXPECT_NEAR(sample.position.y, y0, 0.5f) << "down by the end of the beat";
            EXPECT_NEAR(sample.scale, 1.1f, 0.01f);
        }
    }
    // The second cycle peaks one beat after the first: the cycles keep to the beat.
    size_t secondTop = 0;
    // Index 0 doubles as "nothing found yet". It cannot be a real result, since the first sample
    // lies in the first beat and fails the time condition.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].t > BEAT_90 && (secondTop == 0 || s[i].position.y > s[secondTop].position.y))
            secondTop = i;
    EXPECT_NEAR(s[secondTop].t - s[top].t, BEAT_90, 1.5f * FRAME);
    EXPECT_NEAR(s[secondTop].position.y, y0 + 50.0f, 1.0f);
}

TEST_F(HandAssistantManagerTest, ADelayedTapStartsAfterTheDownPartOfABeat) {
    HandAssistantManager* hand = MakeHand();
    Tick();
    const float y0 = hand->transform().localPosition().y;
    // The scale marks the start of the tap, because it jumps to 1.1 at once while the height has
    // yet to change.
    const float scale0 = hand->transform().localScale().x;
    hand->PlayTapMovementAfterConsistentDelay();
    EXPECT_FALSE(hand->IsMoving());
    const float delay = 0.7f * BEAT_90; // HandTapMoveDownDurationFactor beats: 0.467 s at 90 bpm
    std::vector<Sample> s = Record(*hand, delay + BEAT_90);
    // The size stands for "not found" and also ends the search: the loop stops as soon as
    // `started` differs from it.
    size_t started = s.size();
    for (size_t i = 0; i < s.size() && started == s.size(); ++i)
        if (std::fabs(s[i].scale - scale0) > 0.01f)
            started = i;
    // Has to be an ASSERT, since s[started] below would be out of range if the tap never began.
    ASSERT_LT(started, s.size()) << "the tap never started";
    EXPECT_NEAR(s[started].t, delay, 1.5f * FRAME);
    EXPECT_FLOAT_EQ(s[started].scale, 1.1f);
    for (size_t i = 0; i < started; ++i)
        ASSERT_FLOAT_EQ(s[i].position.y, y0) << "still before the delay, at " << s[i].t;
    size_t top = started;
    for (size_t i = started; i < s.size(); ++i)
        if (s[i].position.y > s[top].position.y)
            top = i;
    EXPECT_NEAR(s[top].t - s[started].t, 0.2f, 1.5f * FRAME) << "then an ordinary tap cycle";
    EXPECT_NEAR(s[top].position.y, y0 + 50.0f, 1.0f);
    EXPECT_TRUE(hand->IsMoving());
}

TEST_F(HandAssistantManagerTest, StopAtTheEndOfACycleSwitchesTheHandOffThenCallsBackOnce) {
    HandAssistantManager* hand = MakeHand([](HandAssistantManager& h) { h.ShowMoveMagnitude = 50.0f; });
    Tick();
    const engine::Vec3 start = hand->transform().localPosition();
    hand->PlayShowMovement(true);
    TickSeconds(0.3f); // 0.3 s into a 0.667 s cycle
    int calls = 0;
    // With false the cycle in progress is allowed to finish, so neither the callback nor the
    // switching off may happen inside this call.
    hand->StopMoving(false, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(hand->gameObject().activeSelf());
    // This leaves the hand two frames short of the cycle's end at 0.667 s, and the four frames
    // after it cross that end. The two checks pin the stop to the end of the cycle within a few
    // frames.
    TickSeconds(BEAT_90 - 0.3f - 2.0f * FRAME);
    EXPECT_EQ(calls, 0) << "the cycle is not over yet";
    EXPECT_TRUE(hand->gameObject().activeSelf());
    TickSeconds(4.0f * FRAME);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_FALSE(hand->IsMoving());
    EXPECT_NEAR(hand->transform().localPosition().y, start.y, 0.5f) << "back at the start";
    // A second is longer than a beat, so a cycle that had gone on or a repeated callback would
    // show up here.
    TickSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(HandAssistantManagerTest, ImmediateStopCallsBackAtOnceAndLeavesTheHandAsItIs) {
    HandAssistantManager* hand = MakeHand();
    Tick();
    const float y0 = hand->transform().localPosition().y;
    hand->PlayShowMovement(false);
    TickSeconds(0.15f);
    const engine::Vec3 there = hand->transform().localPosition();
    // The hand must be clearly off its rest height, otherwise staying put could not be told from
    // going back to the start.
    ASSERT_GT(there.y, y0 + 5.0f);
    int calls = 0;
    hand->StopMoving(true, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    TickSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hand->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, there.y) << "it stays where it was stopped";
}

TEST_F(HandAssistantManagerTest, StopWithNoCycleRunningEndsAtOnce) {
    HandAssistantManager* hand = MakeHand();
    Tick();
    int calls = 0;
    // The same call with a cycle running would wait. Here the callback runs before the call
    // returns and the hand is switched off, as at an ordinary cycle's end.
    hand->StopMoving(false, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "no cycle would ever end to run it";
    EXPECT_FALSE(hand->gameObject().activeSelf());
}

TEST_F(HandAssistantManagerTest, HorizontalNudgeSideFollowsTheTurnAndVerticalKeepsTheLastSign) {
    struct Case {
        HandAssistantManager::HandOrientation orientation;
        int zRotation;
        float dx, dy;
    };
    // The cases share one hand and their order matters. The vertical case expects the negative
    // sign left by the 180-degree case; placed straight after the -90 case it would inherit a
    // positive one.
    const Case cases[] = {
        {HandAssistantManager::HandOrientation::HORIZONTAL, 70, -50.0f, 0.0f},
        {HandAssistantManager::HandOrientation::HORIZONTAL, -90, 50.0f, 0.0f},
        {HandAssistantManager::HandOrientation::HORIZONTAL, 180, -50.0f, 0.0f},
        // Vertical: the sign the 180-degree nudge stored.
        {HandAssistantManager::HandOrientation::VERTICAL, 0, 0.0f, -50.0f},
    };
    HandAssistantManager* hand = MakeHand();
    Tick();
    for (const Case& c : cases) {
        // Ends the previous case's movement at once and leaves the hand active, so the next glide
        // starts from a still hand.
        hand->StopMoving(true, {});
        bool arrived = false;
        hand->SetPositionAndZRotation({300.0f, 500.0f}, c.orientation, c.zRotation, [&] { arrived = true; });
        // The offset is measured from where the glide ends, so the start may be read only after
        // arrival.
        ASSERT_TRUE(TickUntil([&] { return arrived; }, 2.0f));
        const engine::Vec3 start = hand->transform().localPosition();
        hand->PlayShowMovement(false);
        const engine::Vec3 peak = Peak(*hand, start);
        EXPECT_NEAR(peak.x, c.dx, 1.0f) << "z " << c.zRotation;
        EXPECT_NEAR(peak.y, c.dy, 1.0f) << "z " << c.zRotation;
    }
}

TEST_F(HandAssistantManagerTest, GlideTurnsAndMovesToTheWorldPointThenCallsBack) {
    HandAssistantManager* hand = MakeHand();
    Tick();
    // Starts tilted so the result shows what the glide does with the old rotation: z ends at -30,
    // not at 25 - 30 = -5, and x goes back to 0.
    hand->transform().SetLocalEulerAngles({10.0f, 0.0f, 25.0f});
    int calls = 0;
    hand->SetPositionAndZRotation({200.0f, 700.0f}, HandAssistantManager::HandOrientation::HORIZONTAL, -30,
                                  [&] { ++calls; });
    EXPECT_EQ(hand->GetHandOrientation(), HandAssistantManager::HandOrientation::HORIZONTAL);
    // Together with the next step this puts the glide's length between 0.4 and 0.6 s.
    TickSeconds(0.4f);
    EXPECT_EQ(calls, 0);
    TickSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    const engine::Vec3 at = hand->transform().position();
    EXPECT_NEAR(at.x, 200.0f, 0.01f);
    EXPECT_NEAR(at.y, 700.0f, 0.01f);
    // The remainder folds the angle into -180 to 180, so 330 and -30 compare as equal.
    EXPECT_NEAR(std::remainder(hand->transform().localEulerAngles().z, 360.0f), -30.0f, 0.01f)
        << "from no rotation";
    EXPECT_NEAR(hand->transform().localEulerAngles().x, 0.0f, 0.01f);
}

TEST_F(HandAssistantManagerTest, SliceFadesInSlides250DownAndFadesOutEachCycle) {
    HandAssistantManager* hand = MakeHand();
    Tick();
    const float y0 = hand->transform().localPosition().y;
    engine::Image* image = hand->GetImage();
    ASSERT_NE(image, nullptr);
    hand->PlaySliceMovement();
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    // Lets the tween's first frame pass, so the half-second steps below land on the ends of the
    // fade in, the slide and the fade out.
    Tick();
    TickSeconds(0.5f);
    EXPECT_NEAR(image->color().a, 1.0f, 0.01f);
    EXPECT_NEAR(hand->transform().localPosition().y, y0, 0.5f);
    TickSeconds(0.5f);
    EXPECT_NEAR(hand->transform().localPosition().y, y0 - 250.0f, 0.5f);
    // Stops one frame before the cycle's end at 1.5 s, because in the next cycle the image would
    // be fading in again.
    TickSeconds(0.5f - FRAME);
    EXPECT_LT(image->color().a, 0.05f);
    // Makes up the frame held back and goes 0.25 s into the next cycle, halfway through its fade
    // in, when the hand has not yet begun to slide.
    TickSeconds(0.25f + FRAME);
    EXPECT_NEAR(hand->transform().localPosition().y, y0, 0.5f) << "the next cycle starts from the top";
    EXPECT_TRUE(hand->IsMoving());
}

TEST_F(HandAssistantManagerTest, SwitchingTheHandOnShowsItAndStartsItsMovement) {
    HandAssistantManager* hand = MakeHand([](HandAssistantManager& h) {
        h.MoveOnAwake = true;
        h.Movement = HandAssistantManager::MovementType::TAP;
        h.ShowHalo = true;
        h.Scale = 0.8f;
    });
    Tick();
    EXPECT_TRUE(hand->IsMoving()) << "moving on awake";
    EXPECT_TRUE(hand->HaloGameObject->activeSelf());
    // Without this stop IsMoving would still be true from the first movement, and the check after
    // switching on would prove nothing.
    hand->StopMoving(true, {});
    hand->gameObject().SetActive(false);
    hand->gameObject().SetActive(true);
    EXPECT_TRUE(hand->IsMoving()) << "Show runs again";
    hand->StopMoving(true, {});
    hand->Movement = HandAssistantManager::MovementType::SLICE;
    hand->Show();
    EXPECT_FLOAT_EQ(hand->transform().localScale().x, 0.8f) << "the slice keeps the hand's scale";
}

} // namespace
} // namespace game::testing
