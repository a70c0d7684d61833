// The heads-up display's countdown: the text of each call, the single time-up, the pulse of the last
// ten seconds and the stop at zero.

#include "level/controls/MachineTimeView.h"

#include "engine/ui/Text.h"
#include "level/controls/IMachineTimeViewListener.h"
#include "tests/level/controls/ControlsTestFixture.h"

namespace game::testing {
namespace {

// Counts the calls instead of setting a flag, so that a second time-up would show.
class CountingTimeListener : public IMachineTimeViewListener {
public:
    void OnTimeIsUp() override { ++timeUps; }
    int timeUps = 0;
};

// Puts a MachineTimeView on an object with a Text child and connects the counting listener. The
// tests call DecreaseTime() themselves, except the one that lets the timer run upwards.
class MachineTimeViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("TimeView");
        engine::GameObject* textObject = engine::GameObject::Create("Text", &go->transform());
        text = textObject->AddComponent<engine::Text>();
        view = go->AddComponent<MachineTimeView>();
        view->Listener = &timeListener;
    }

    // The pulse scales the view's own object, so reading x there is enough to see it.
    float Scale() const { return view->transform().localScale().x; }

    MachineTimeView* view = nullptr;
    engine::Text* text = nullptr;
    CountingTimeListener timeListener;
};

TEST_F(MachineTimeViewTest, CountdownFromThreeShowsEachSecondAndTellsTimeUpOnce) {
    view->InitCountdown(3);
    EXPECT_EQ(text->text(), "0:03");
    struct Step {
        const char* shown;
        int timer;
        int timeUps;
    };
    // The timer runs on below zero while the text stays at 0:00, and the time-up count stays at 1
    // after the step that reaches zero.
    const Step steps[] = {{"0:02", 2, 0}, {"0:01", 1, 0}, {"0:00", 0, 1}, {"0:00", -1, 1}, {"0:00", -2, 1}};
    for (const Step& step : steps) {
        view->DecreaseTime();
        // A second of frames passes after each call, and the timer still holds the value the call
        // left: in a countdown only DecreaseTime() moves it.
        Tick(60);
        EXPECT_EQ(text->text(), step.shown) << "timer " << step.timer;
        EXPECT_EQ(view->Timer, step.timer);
        EXPECT_EQ(timeListener.timeUps, step.timeUps) << "timer " << step.timer;
    }
}

TEST_F(MachineTimeViewTest, ItShouldBounceFromTenSecondsLeftOn) {
    struct Case {
        int timer;
        bool bounce;
    };
    const Case cases[] = {{125, false}, {11, false}, {10, true}, {1, true}, {0, true}, {-1, true}};
    for (const Case& c : cases) {
        // Set directly, without a countdown, so the answer depends on this value alone. The cases
        // 11 and 10 sit on either side of the limit, and values below zero still count as the last
        // seconds.
        view->Timer = c.timer;
        EXPECT_EQ(view->ShouldBounce(), c.bounce) << "timer " << c.timer;
    }
}

TEST_F(MachineTimeViewTest, AnIncreasingTimerCountsEachSecondUntilStopped) {
    view->InitCountdown(5);
    view->StartTimerIncreasing();
    EXPECT_TRUE(view->isTimerEnabled());
    EXPECT_EQ(text->text(), "0:05");
    // Three seconds and five spare frames: the timer goes from 5 to 8, and the spare frames keep
    // the check clear of the third second's edge without coming near the fourth.
    Tick(3 * 60 + 5);
    EXPECT_EQ(view->Timer, 8);
    view->StopTimer();
    // A timer still running would reach 10 in these two seconds.
    Tick(2 * 60);
    EXPECT_EQ(view->Timer, 8);
    EXPECT_FALSE(view->isTimerEnabled());
}

TEST_F(MachineTimeViewTest, MinutesAndSecondsOfALongCountdown) {
    // 125 is 2 * 60 + 5, and the seconds are padded to two digits.
    view->InitCountdown(125);
    EXPECT_EQ(text->text(), "2:05");
    view->DecreaseTime();
    EXPECT_EQ(text->text(), "2:04");
}

TEST_F(MachineTimeViewTest, AnIndefiniteLevelKeepsShowingZero) {
    // Started without a number of seconds, so the calls below must neither show a negative time
    // nor report a time-up that the level does not have.
    view->InitTimer();
    for (int i = 0; i < 3; ++i)
        view->DecreaseTime();
    EXPECT_EQ(text->text(), "0:00");
    EXPECT_EQ(timeListener.timeUps, 0);
}

// The value is the one before the call, and the pulse goes by it: 11 becomes 10 and does not
// pulse, 10 becomes 9 and does.
struct BounceCase {
    int timerBefore;
    bool pulses;
};

// Adds the parameter to the fixture above, so the pulse cases share its view, text and listener.
class MachineTimeViewBounceTest : public MachineTimeViewTest,
                                  public ::testing::WithParamInterface<BounceCase> {};

TEST_P(MachineTimeViewBounceTest, OnlyTheLastTenSecondsPulseAndZeroStopsAtOnce) {
    view->InitCountdown(GetParam().timerBefore);
    view->DecreaseTime();
    Tick(15); // a quarter of a second into the pulse
    if (GetParam().pulses) {
        EXPECT_LT(Scale(), 0.95f);
        EXPECT_LT(text->color().a, 0.95f);
    } else {
        // Exact values are right here, since without a pulse neither the scale nor the alpha has
        // been moved.
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        EXPECT_FLOAT_EQ(text->color().a, 1.0f);
    }
    Tick(60); // the pulse is back to full size within the second
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_NEAR(text->color().a, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Calls, MachineTimeViewBounceTest,
                         ::testing::Values(BounceCase{12, false}, BounceCase{11, false}, BounceCase{10, true},
                                           BounceCase{5, true}, BounceCase{2, true},
                                           // The call that reaches zero stops its own pulse.
                                           BounceCase{1, false},
                                           // Past zero the text stays at 0:00 and still pulses.
                                           BounceCase{0, true}, BounceCase{-3, true}),
                         [](const ::testing::TestParamInfo<BounceCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so -3 becomes minus3_seconds.
                             const int t = info.param.timerBefore;
                             return (t < 0 ? "minus" + std::to_string(-t) : std::to_string(t)) + "_seconds";
                         });

TEST_F(MachineTimeViewTest, StoppingMidPulseRestoresTheText) {
    view->InitCountdown(5);
    view->DecreaseTime();
    Tick(15);
    // Proves that a pulse is under way; otherwise the checks after the stop would pass without
    // anything to restore.
    ASSERT_LT(Scale(), 0.95f);
    view->StopTimer();
    Tick(40);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_NEAR(text->color().a, 1.0f, 1e-4f);
    EXPECT_FALSE(view->isTimerEnabled());
}

} // namespace
} // namespace game::testing
