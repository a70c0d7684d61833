/*
 * Drives an Animator frame by frame and checks which state it is in, how far that state has run
 * and which events came out. A test builds an AnimatorDefinition, hands it to Setup, starts
 * recording, then changes parameters or calls Play and ticks the engine. Parameter changes take
 * effect on the next tick, while Play and Rebind switch state at once. Tick counts are chosen to
 * land exactly on or just beside a time in the definition, so changing a duration means recounting
 * the ticks.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorDefinition;
using engine::AnimatorEvent;
using engine::AnimatorParameterType;

namespace {

// At this step 15 ticks make 0.25 s, 30 make 0.5 s and 60 make 1 s, which is how the tick counts
// below are derived.
constexpr float FRAME = 1.0f / 60.0f;

class AnimatorTest : public game::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = engine::GameObject::Create("fx");
        animator = object->AddComponent<Animator>();
    }

    /// Writes every event down as "state:name" or "state:end".
    void Record() {
        // Only events raised after this call are written down, so tests call it after Setup and
        // before the Play or Tick they look at.
        animator->AddEventListener([this](const AnimatorEvent& e) {
            events.push_back(
                std::string(e.stateName) + ":" +
                (e.kind == AnimatorEvent::Kind::StateEnd ? std::string("end") : std::string(e.name)));
        });
    }

    // Being a member, the capture is in place before SetUp runs.
    game::testing::LogCapture log;
    engine::GameObject* object = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

// An effect: idle until "hit" is triggered, the hit plays 0.5 s and goes back to idle at its end.
AnimatorDefinition HitDefinition() {
    // Idle comes first and no defaultState is given, so Setup starts there. FX_Hit has to stay at
    // index 1, because a test below reaches it as states[1]. Its two events are listed latest
    // first, which lets that test see them sorted by time.
    AnimatorDefinition d;
    d.states = {{.name = "Idle", .duration = 1.0f, .loop = true},
                {.name = "FX_Hit",
                 .duration = 0.5f,
                 .events = {{0.5f, "OnHitFxEnded"}, {0.25f, "OnFxFirstTriggerReached"}}}};
    d.parameters = {{.name = "hit", .type = AnimatorParameterType::Trigger}};
    d.transitions = {{.from = "Idle", .to = "FX_Hit", .conditions = {{"hit"}}},
                     {.from = "FX_Hit", .to = "Idle", .atStateEnd = true}};
    return d;
}

TEST_F(AnimatorTest, ATriggerMovesOnceAndIsUsedUp) {
    animator->Setup(HitDefinition());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Tick(3);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger("hit");
    EXPECT_TRUE(animator->IsTriggerSet("hit"));
    Tick(1);
    EXPECT_TRUE(animator->IsInState("FX_Hit"));
    EXPECT_FALSE(animator->IsTriggerSet("hit"));
    EXPECT_NEAR(animator->stateTime(), FRAME, 1e-6); // entered, then moved by the frame

    // Set during the hit, where no transition reads it: it waits for the way back to idle.
    animator->SetTrigger("hit");
    // One frame was already spent on entry, so 28 more make 29 frames, about 0.483 s, just short
    // of the end. The next tick is the 30th.
    Tick(28);
    EXPECT_TRUE(animator->IsInState("FX_Hit"));
    Tick(1); // 0.5 s: the end goes back to idle...
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("hit"));
    Tick(1); // ...and the waiting trigger starts the hit again
    EXPECT_TRUE(animator->IsInState("FX_Hit"));
    EXPECT_FALSE(animator->IsTriggerSet("hit"));

    animator->SetTrigger("hit");
    animator->ResetTrigger("hit");
    // Long enough to tell the cases apart: the hit has run one frame, so it ends 29 ticks in and
    // the other 11 stay in Idle. Had the trigger survived the reset, the hit would have started
    // again and still be playing at tick 40.
    Tick(40);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, StateEndRaisesTheEventsInTimeOrderThenTheEndCallbackThenTheEnd) {
    AnimatorDefinition d = HitDefinition();
    // The callback writes into the same list as the listener, so its place between the last timed
    // event and the end can be compared. It also logs the current state, which shows that it runs
    // before the transition to Idle.
    d.states[1].onEnd = [this](Animator& a) { events.push_back("onEnd:" + a.currentStateName()); };
    animator->Setup(std::move(d));
    Record();
    animator->Play("FX_Hit");
    // 14 frames are about 0.233 s, one frame before the first event.
    Tick(14);
    EXPECT_TRUE(events.empty());
    Tick(1); // 0.25 s
    EXPECT_EQ(events, (std::vector<std::string>{"FX_Hit:OnFxFirstTriggerReached"}));
    Tick(15); // 0.5 s
    EXPECT_EQ(events, (std::vector<std::string>{"FX_Hit:OnFxFirstTriggerReached", "FX_Hit:OnHitFxEnded",
                                                "onEnd:FX_Hit", "FX_Hit:end"}));
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The looping idle ends each second, with nothing else.
    events.clear();
    Tick(60);
    EXPECT_EQ(events, (std::vector<std::string>{"Idle:end"}));
}

TEST_F(AnimatorTest, ANonLoopingStateHoldsAtItsEndUntilAWaitingTransitionMayGo) {
    AnimatorDefinition d;
    d.states = {{.name = "FX_thief_debris", .duration = 0.25f}, {.name = "Stopped"}};
    d.parameters = {{.name = "isStopped", .type = AnimatorParameterType::Bool}};
    // With both a condition and atStateEnd, the transition needs the end reached and isStopped
    // true. The end may come first; the condition is still looked at on later frames.
    d.transitions = {
        {.from = "FX_thief_debris", .to = "Stopped", .conditions = {{"isStopped"}}, .atStateEnd = true}};
    animator->Setup(std::move(d));
    Record();
    // The state lasts 15 ticks, so the last five run past its end while the bool is still false.
    Tick(20);
    EXPECT_TRUE(animator->IsInState("FX_thief_debris"));
    EXPECT_TRUE(animator->IsStateEnded());
    EXPECT_EQ(animator->stateEndCount(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"FX_thief_debris:end"})); // raised once, not every frame

    animator->SetBool("isStopped", true);
    EXPECT_TRUE(animator->GetBool("isStopped"));
    Tick(1);
    EXPECT_TRUE(animator->IsInState("Stopped"));
    EXPECT_TRUE(animator->GetBool("isStopped")); // a bool is not used up
}

TEST_F(AnimatorTest, BoolAndIntConditionsAndTransitionsFromAnyState) {
    AnimatorDefinition d;
    d.states = {{.name = "Working", .duration = 1.0f, .loop = true},
                {.name = "Breaking"},
                {.name = "Plate_1", .duration = 1.0f},
                {.name = "Plate_2", .duration = 1.0f}};
    d.parameters = {{.name = "isBreakingMk3", .type = AnimatorParameterType::Bool},
                    {.name = "ArmorNumber", .type = AnimatorParameterType::Int, .defaultValue = 0}};
    // Leaving out "from" makes a transition start from any state. ArmorNumber starts at 0, which
    // meets neither Equals 1 nor Greater 1, so the plates stay out of play during the
    // isBreakingMk3 steps.
    d.transitions = {{.to = "Plate_1", .conditions = {{"ArmorNumber", AnimatorConditionMode::Equals, 1}}},
                     {.to = "Plate_2", .conditions = {{"ArmorNumber", AnimatorConditionMode::Greater, 1}}},
                     {.from = "Working", .to = "Breaking", .conditions = {{"isBreakingMk3"}}},
                     {.from = "Breaking",
                      .to = "Working",
                      .conditions = {{"isBreakingMk3", AnimatorConditionMode::IfNot}}}};
    animator->Setup(std::move(d));

    animator->SetBool("isBreakingMk3", true);
    Tick(1);
    EXPECT_TRUE(animator->IsInState("Breaking"));
    animator->SetBool("isBreakingMk3", false);
    Tick(1);
    EXPECT_TRUE(animator->IsInState("Working"));

    animator->SetInteger("ArmorNumber", 1);
    Tick(1);
    EXPECT_TRUE(animator->IsInState("Plate_1"));
    Tick(5); // a transition from any state does not restart the state it leads to
    EXPECT_TRUE(animator->IsInState("Plate_1"));
    // One frame from the entering tick plus five more, 0.1 s in all. The condition ArmorNumber
    // equals 1 held throughout, so a restart on each tick would have left only one frame here.
    EXPECT_NEAR(animator->stateTime(), 6 * FRAME, 1e-5);
    animator->SetInteger("ArmorNumber", 2);
    EXPECT_EQ(animator->GetInteger("ArmorNumber"), 2);
    Tick(1);
    EXPECT_TRUE(animator->IsInState("Plate_2"));

    // Rebind goes back to the first state and puts the parameters back to their defaults, so the 2
    // set above is gone.
    animator->Rebind();
    EXPECT_TRUE(animator->IsInState("Working"));
    EXPECT_EQ(animator->GetInteger("ArmorNumber"), 0);
    EXPECT_FALSE(animator->GetBool("isBreakingMk3"));
}

TEST_F(AnimatorTest, APlayFromAnEventEndsTheUpdateForTheStateLeft) {
    // An effect that hides itself from its end event: back to its default pose, no more for the hit.
    animator->Setup(HitDefinition());
    Record();
    animator->AddEventListener([this](const AnimatorEvent& e) {
        if (e.name == "OnHitFxEnded") {
            // This runs in the middle of the animator's own update. The update has to notice that
            // the state changed under it: it raises no "FX_Hit:end" and does not move the new
            // Idle, whose time must be exactly 0.
            animator->Rebind();
            animator->SetEnabled(false);
        }
    });
    animator->Play("FX_Hit");
    Tick(30);
    EXPECT_EQ(events, (std::vector<std::string>{"FX_Hit:OnFxFirstTriggerReached", "FX_Hit:OnHitFxEnded"}));
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->stateTime(), 0.0f);
    // Two seconds would be enough for the looping Idle to end twice, so an unchanged event count
    // also shows that nothing ran.
    Tick(120); // disabled: stands still
    EXPECT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimatorTest, PlayStartsAStateAgainAndLoopsRaiseTheirEventsEachPass) {
    AnimatorDefinition d;
    d.states = {{.name = "On", .duration = 0.5f, .loop = true, .events = {{0.0f, "start"}}}};
    animator->Setup(std::move(d));
    Record();
    animator->Play("On");
    // 61 frames are about 1.017 s: two full passes of 30 frames and one frame of the third, hence
    // three starts and two ends.
    Tick(61); // passes start at 0, 0.5 and 1.0 s
    EXPECT_EQ(events, (std::vector<std::string>{"On:start", "On:end", "On:start", "On:end", "On:start"}));
    EXPECT_EQ(animator->stateEndCount(), 2);
    Tick(10);
    // Playing the state already running is a full restart: time and end count both go back to
    // zero, unlike an any-state transition to the current state.
    animator->Play("On");
    EXPECT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(animator->stateEndCount(), 0);
}

TEST_F(AnimatorTest, StatesShowTheirFramesAndCallTheirDriveFunction) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    std::vector<float> driven;
    AnimatorDefinition d;
    d.states = {
        {.name = "Empty"},
        {.name = "FX_flash", .frames = {{"FX/flash_0", "FX/flash_1", "FX/flash_2"}, 12.0f}},
        {.name = "Pulse", .duration = 0.1f, .drive = [&](Animator&, float t) { driven.push_back(t); }}};
    d.transitions = {{.from = "FX_flash", .to = "Empty", .atStateEnd = true}};
    animator->Setup(std::move(d));
    Record();

    // Play comes before the first tick, so the "Empty" the animator started in has not ended yet
    // and adds nothing to the log. The first sprite must show without waiting for a tick.
    animator->Play("FX_flash");
    EXPECT_EQ(renderer->sprite(), "FX/flash_0");
    std::vector<std::string> shown;
    for (int tick = 1; tick <= 15; ++tick) {
        // One frame at a time, so that the sprite can be read after each. shown[i] is what tick i
        // + 1 left: at 12 per second a sprite lasts five ticks, so index 3 is tick 4, still the
        // first, and index 4 is tick 5, the second.
        engine->Tick(FRAME);
        shown.push_back(renderer->sprite());
    }
    // Three frames at 12 per second last 0.25 s (15 ticks); the last frame stays on screen.
    EXPECT_EQ(shown[3], "FX/flash_0");
    EXPECT_EQ(shown[4], "FX/flash_1");
    EXPECT_EQ(shown[9], "FX/flash_2");
    EXPECT_EQ(shown[14], "FX/flash_2");
    // "Empty" has no length: it ends as soon as it moves, and holds.
    EXPECT_EQ(events, (std::vector<std::string>{"FX_flash:end", "Empty:end"}));
    EXPECT_TRUE(animator->IsInState("Empty"));
    EXPECT_TRUE(animator->IsStateEnded());

    animator->Play("Pulse");
    // 0.1 s is six ticks; with the call at entry that makes seven, and index 3 is the time after
    // three ticks, 0.05 s.
    Tick(6);
    ASSERT_EQ(driven.size(), 7u); // at entry, then each frame up to the end
    EXPECT_EQ(driven.front(), 0.0f);
    EXPECT_NEAR(driven[3], 3 * FRAME, 1e-6);
    EXPECT_FLOAT_EQ(driven.back(), 0.1f);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    animator->Setup(HitDefinition());
    animator->Play("Nope");
    animator->SetBool("hit", true); // a trigger, not a bool
    animator->SetInteger("missing", 3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("hit"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"Nope"}), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"hit", "trigger"}), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"missing"}), 1);
}

TEST_F(AnimatorTest, SetupRejectsBrokenDefinitionsAndKeepsTheOneItHad) {
    // "what" is both the text the exception message must contain and the label printed when a case
    // fails.
    struct Case {
        const char* what;
        AnimatorDefinition definition;
    };
    std::vector<Case> cases;
    cases.push_back({"at least one state", {}});
    {
        AnimatorDefinition d;
        d.states = {{.name = "A"}, {.name = "A"}};
        cases.push_back({"two states named", d});
    }
    {
        AnimatorDefinition d;
        d.states = {{.name = "A"}};
        d.transitions = {{.from = "A", .to = "B"}};
        cases.push_back({"unknown state", d});
    }
    {
        AnimatorDefinition d;
        d.states = {{.name = "A"}, {.name = "B"}};
        d.transitions = {{.from = "A", .to = "B", .conditions = {{"go"}}}};
        cases.push_back({"unknown parameter", d});
    }
    {
        AnimatorDefinition d;
        d.states = {{.name = "A"}, {.name = "B"}};
        d.parameters = {{.name = "n", .type = AnimatorParameterType::Int}};
        // If tests a bool or a trigger, so it cannot be used on an Int parameter.
        d.transitions = {{.from = "A", .to = "B", .conditions = {{"n", AnimatorConditionMode::If}}}};
        cases.push_back({"does not fit", d});
    }
    {
        AnimatorDefinition d;
        d.states = {{.name = "A"}, {.name = "B"}};
        // An end transition needs one named state whose end it waits for; without "from" there is
        // none.
        d.transitions = {{.to = "B", .atStateEnd = true}};
        cases.push_back({"any state", d});
    }
    {
        AnimatorDefinition d;
        d.states = {{.name = "A"}};
        d.defaultState = "Z";
        cases.push_back({"default state", d});
    }

    animator->Setup(HitDefinition());
    // Set before the broken definitions are tried, so it can show that a rejected Setup leaves the
    // parameters alone as well as the states.
    animator->SetTrigger("hit");
    for (Case& c : cases) {
        try {
            animator->Setup(std::move(c.definition));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
        // None of the broken definitions has an FX_Hit, so finding it means the earlier definition
        // is still in use.
        EXPECT_TRUE(animator->HasState("FX_Hit")) << c.what;
    }
    EXPECT_TRUE(animator->IsTriggerSet("hit")); // the parameters too are as they were
    // The kept definition must still work, not merely be present: the waiting trigger takes its
    // transition.
    Tick(1);
    EXPECT_TRUE(animator->IsInState("FX_Hit"));
}

TEST_F(AnimatorTest, ADefinitionSharedByTwoAnimatorsKeepsTheirStatesApart) {
    // Both animators read one const definition, so current state and trigger values have to live
    // in each animator. Setting "hit" on one must leave the other in Idle.
    auto shared = std::make_shared<const AnimatorDefinition>(HitDefinition());
    auto* other = engine::GameObject::Create("fx2")->AddComponent<Animator>();
    animator->Setup(shared);
    other->Setup(shared);
    animator->SetTrigger("hit");
    Tick(1);
    EXPECT_TRUE(animator->IsInState("FX_Hit"));
    EXPECT_TRUE(other->IsInState("Idle"));
}

} // namespace
