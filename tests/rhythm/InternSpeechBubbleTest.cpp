// The speech bubble: reveals, taps, actions and callbacks in order, the resize to the text with
// the indicator in its corner, the upside-down layout, in English and French.

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/rhythm/InternSceneSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Gives each test a bubble that has run one frame, plus a log of named events for checking
// callback order and timing.
class InternSpeechBubbleTest : public InternSceneTest {
protected:
    void SetUp() override {
        InternSceneTest::SetUp();
        bubble = MakeBubble();
        Tick(); // the text component's start step
    }

    /// Appends "name@seconds" at each call, to read the order and the times of what happened.
    std::function<void()> Mark(const std::string& name) {
        // The name and the engine time go to two lists at the same index, so times.back() belongs
        // to events.back(). The callback keeps a pointer to the fixture and must not outlive it.
        return [this, name] {
            events.push_back(name);
            times.push_back(engine::Time::time());
        };
    }
    // Gives the first match, or -1 when the event has not happened, so `IndexOf(name) >= 0` serves
    // as a wait condition.
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    // This is the full message even in mid-reveal: the text is set at once and only
    // maxVisibleCharacters grows.
    std::string Shown() const { return TextOf(*bubble)->text(); }
    bool IndicatorShown() const { return bubble->NextMessageIndicatorGameObject->activeSelf(); }
    // The seconds are an upper limit, not a delay: it stops once the message is whole and returns
    // false if time runs out.
    bool WholeAfter(float seconds) {
        return TickUntil([this] { return bubble->IsWholeMessageDisplayed; }, seconds);
    }

    InternAssistantMessageView* bubble = nullptr;
    std::vector<std::string> events;
    std::vector<float> times;
};

TEST_F(InternSpeechBubbleTest, RevealsOneMoreCharacterEachFrameThenCallsBackOnce) {
    const std::string key = "CalibrationFeedbackPositive3"; // "Right on the beat!"
    // Bytes stand for characters here because the English message is plain ASCII: 18 of them, so
    // the loop below gets at most 21 frames.
    const int length = static_cast<int>(Translation(key).size());
    int calls = 0;
    bubble->ShowMessage(key, [&] { ++calls; });
    engine::RichText* text = TextOf(*bubble);
    EXPECT_EQ(text->text(), Translation(key));
    EXPECT_FALSE(bubble->CanChangeMessage());
    std::vector<int> visible;
    for (int frame = 0; frame < length + 3 && calls == 0; ++frame) {
        // Checked before every tick, including the one that fires the callback, so the flag may
        // not turn true in a frame earlier than the callback.
        EXPECT_FALSE(bubble->IsWholeMessageDisplayed);
        Tick();
        visible.push_back(text->maxVisibleCharacters());
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(bubble->IsWholeMessageDisplayed);
    // At 60 frames a second a 0.01 s step takes a frame: 1, 2, 3, ... up to the whole text.
    ASSERT_GE(visible.size(), 3u);
    // The last sample is left out, as it belongs to the frame that finished the message and need
    // not follow the one-per-frame count.
    for (size_t i = 0; i + 1 < visible.size(); ++i)
        EXPECT_EQ(visible[i], static_cast<int>(i) + 1) << "frame " << i;
    EXPECT_FLOAT_EQ(text->alpha(), 1.0f);
    Tick(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(IndicatorShown()) << "a message shown alone shows no indicator";
}

TEST_F(InternSpeechBubbleTest, FirstTapCompletesTheRevealSecondRunsTheAction) {
    bubble->StartMessagesSequenceControlledByPlayer(
        {"CalibrationWelcomeMessage1", "CalibrationWelcomeMessage2"},
        std::vector<InternAssistantMessageView::Callback>{Mark("action1")}, Mark("done"));
    // Three frames reveal only about three characters, so the first tap lands in the middle of the
    // reveal.
    Tick(3);
    ASSERT_FALSE(bubble->IsWholeMessageDisplayed);
    bubble->HandleTap();
    EXPECT_TRUE(bubble->IsWholeMessageDisplayed) << "the tap completes the message at once";
    EXPECT_EQ(TextOf(*bubble)->maxVisibleCharacters(), TextOf(*bubble)->characterCount());
    EXPECT_TRUE(events.empty()) << "and runs no action";
    EXPECT_TRUE(IndicatorShown()) << "a message follows";
    // Extra frames show that the completing tap was used up by the reveal and did not also queue a
    // move to the next message.
    Tick(5);
    EXPECT_EQ(Shown(), Translation("CalibrationWelcomeMessage1"));

    bubble->HandleTap();
    EXPECT_EQ(events, std::vector<std::string>{"action1"});
    // Mark only records; it never calls GetReadyToShowNextMessage, so the first message must still
    // be up half a second later.
    Tick(30);
    EXPECT_EQ(Shown(), Translation("CalibrationWelcomeMessage1"))
        << "the action did not let the sequence go on";

    // With the actions used up, a tap moves on.
    bubble->HandleTap();
    // The tap only allows the change; the next message appears in a following frame, hence the
    // tick before reading the text.
    Tick();
    EXPECT_EQ(Shown(), Translation("CalibrationWelcomeMessage2"));
    EXPECT_FALSE(IndicatorShown());
    EXPECT_TRUE(TickUntil([&] { return IndexOf("done") >= 0; }, 3.0f));
}

TEST_F(InternSpeechBubbleTest, ThreeMessagesTwoActionsCallBackAboutOneSecondAfterTheLastStarts) {
    // The narrative tutorials' actions end by letting the bubble go on.
    auto action = [this](const std::string& name) {
        // Records first, then releases the sequence, so one tap both runs the action and moves on,
        // unlike a bare Mark.
        return [this, name] {
            Mark(name)();
            bubble->GetReadyToShowNextMessage();
        };
    };
    const std::vector<std::string> keys{"CalibrationValidationMessage1", "CalibrationValidationMessage2",
                                        "CalibrationValidationMessage3"};
    bubble->StartMessagesSequenceControlledByPlayer(
        keys, std::vector<InternAssistantMessageView::Callback>{action("action1"), action("action2")},
        Mark("done"));
    for (int message = 0; message < 2; ++message) {
        ASSERT_TRUE(WholeAfter(5.0f));
        EXPECT_EQ(Shown(), Translation(keys[message]));
        // The trailing call runs the mark at once, putting the test's own checkpoints in the same
        // log as the actions.
        Mark("revealed" + std::to_string(message + 1))();
        bubble->HandleTap();
        Tick();
    }
    // Read after the tick that brought the third message in, so it can differ from the real start
    // by a frame or so; the check below allows 2.5 frames, about 0.042 s.
    const float thirdStart = engine::Time::time();
    EXPECT_EQ(Shown(), Translation(keys[2])) << "the third message comes after the second action";
    EXPECT_FALSE(bubble->HasNextMessage);
    ASSERT_TRUE(TickUntil([&] { return IndexOf("done") >= 0; }, 3.0f)) << "no tap is needed";
    EXPECT_EQ(events, (std::vector<std::string>{"revealed1", "action1", "revealed2", "action2", "done"}));
    EXPECT_NEAR(times.back() - thirdStart, 1.0f, 2.5f * FRAME);
    EXPECT_FALSE(IndicatorShown()) << "no indicator on the last message";
}

TEST_F(InternSpeechBubbleTest, WithoutActionsTapsAloneMoveOnAndATapOnTheLastDoesNothing) {
    bubble->StartMessagesSequenceControlledByPlayer({"CalibrationRetryMessage1", "CalibrationRetryMessage2"},
                                                    std::nullopt, Mark("done"));
    ASSERT_TRUE(WholeAfter(5.0f));
    EXPECT_TRUE(IndicatorShown());
    Tick(20);
    EXPECT_EQ(Shown(), Translation("CalibrationRetryMessage1")) << "it waits for the player";
    bubble->HandleTap();
    EXPECT_FALSE(IndicatorShown());
    Tick();
    EXPECT_EQ(Shown(), Translation("CalibrationRetryMessage2"));
    ASSERT_TRUE(WholeAfter(5.0f));
    // The last message is whole and no action list was given, so this tap has neither a reveal to
    // complete nor a message to move to.
    bubble->HandleTap();
    Tick();
    EXPECT_EQ(Shown(), Translation("CalibrationRetryMessage2"));
    EXPECT_TRUE(bubble->IsWholeMessageDisplayed) << "the tap moved nothing on";
    EXPECT_TRUE(TickUntil([&] { return IndexOf("done") >= 0; }, 3.0f));
}

TEST_F(InternSpeechBubbleTest, AMessageShownAloneKeepsTheSequencesActionsForTheNextTap) {
    // One message with two actions: the first tap uses one and leaves the other pending when
    // ShowMessage replaces the text.
    bubble->StartMessagesSequenceControlledByPlayer(
        {"CalibrationWelcomeMessage3"},
        std::vector<InternAssistantMessageView::Callback>{Mark("action1"), Mark("action2")}, {});
    ASSERT_TRUE(WholeAfter(5.0f));
    bubble->HandleTap();
    EXPECT_EQ(events, std::vector<std::string>{"action1"});
    // The index counts the actions already run: 1 after the first of two, then back to 0 once the
    // second has run and the list is dropped.
    EXPECT_EQ(bubble->CurrentMessage(), 1u);

    bubble->ShowMessage("CalibrationFeedbackPositive2", {});
    ASSERT_TRUE(WholeAfter(5.0f));
    EXPECT_FALSE(IndicatorShown());
    bubble->HandleTap();
    EXPECT_EQ(events, (std::vector<std::string>{"action1", "action2"}));
    EXPECT_EQ(bubble->CurrentMessage(), 0u) << "the used-up list is dropped";
    bubble->HandleTap();
    EXPECT_EQ(events.size(), 2u) << "nothing left to run";
}

TEST_F(InternSpeechBubbleTest, ContainerGrowsToTheTextAndTheIndicatorSitsInItsCorner) {
    bubble->StartMessagesSequenceControlledByPlayer(
        {"CalibrationWelcomeMessage1", "CalibrationWelcomeMessage4"}, std::nullopt, {});
    ASSERT_TRUE(WholeAfter(5.0f));
    auto* container = bubble->ContainerGameObject->GetComponent<engine::RectTransform>();
    // Taken before the resize has had time to finish, to compare with the width after it.
    const float width = container->sizeDelta().x;
    const engine::Vec2 textSize = bubble->GetMessageText()->GetTextBoxSize();
    ASSERT_GT(textSize.y, 2.0f * InternTemplates::MESSAGE_FONT_SIZE) << "two lines at least";
    TickSeconds(1.1f); // BubbleScaleDuration
    EXPECT_NEAR(container->sizeDelta().y, textSize.y, 0.01f);
    EXPECT_FLOAT_EQ(container->sizeDelta().x, width) << "the width stays";
    auto* indicator = bubble->NextMessageIndicatorGameObject->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(IndicatorShown());
    // The indicator bounces by 4 units at most; its rest place is 20 from the bottom and right edges.
    const engine::Rect box = container->rect();
    const engine::Rect mark = indicator->rect();
    const engine::Vec3 at = indicator->transform().localPosition();
    // Both edges are measured from the container's origin: with the box's right edge at 300, the
    // mark's right edge must be at 280. The bounce is vertical, so x gets the tight tolerance and
    // y gets the 4 units.
    EXPECT_NEAR(at.x + mark.x + mark.width, box.x + box.width - 20.0f, 0.01f);
    EXPECT_NEAR(at.y + mark.y, box.y + 20.0f, 4.01f);

    // A blank message: no letter is drawn, the container falls to 0 and the indicator hides.
    bubble->CleanMessage();
    Tick();
    TickSeconds(1.1f);
    EXPECT_NEAR(container->sizeDelta().y, 0.0f, 0.01f);
    EXPECT_FALSE(IndicatorShown());
}

TEST_F(InternSpeechBubbleTest, BubbleAndTailFadeInWhenShown) {
    auto* tail = bubble->BubbleQueueGameObject->GetComponent<engine::Image>();
    // The count of three also shows that the tail's image is not among these, so it can fade apart
    // from them.
    auto images = bubble->BubbleGameObject->GetComponentsInChildren<engine::Image>();
    ASSERT_EQ(images.size(), 3u) << "top, band and bottom";
    // Waits past the fade and checks only where it ends; the values in between are not tested.
    TickSeconds(1.1f);
    EXPECT_FLOAT_EQ(tail->color().a, 1.0f);
    for (engine::Image* image : images)
        EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    bubble->HideBubbleQueue();
    TickSeconds(0.6f);
    EXPECT_FLOAT_EQ(tail->color().a, 0.0f);
    EXPECT_TRUE(tail->enabled()) << "a fade out leaves the image enabled";
    EXPECT_FLOAT_EQ(images[0]->color().a, 1.0f) << "only the tail";
}

// Starts from the base fixture, without a ready-made bubble, because this test must set the
// vertical position while the bubble is being constructed.
class InternSpeechBubbleDownTest : public InternSceneTest {};

TEST_F(InternSpeechBubbleDownTest, DownTurnsTheBubbleOverAndKeepsItsTextReadable) {
    engine::GameObject* go = nullptr;
    {
        engine::ConstructionScope scope;
        go = Instantiate(InternTemplates::SPEECH_BUBBLE, &Canvas()->transform());
        go->GetComponent<InternAssistantMessageView>()->BubbleVerticalPosition = Position::DOWN;
    }
    auto* view = go->GetComponent<InternAssistantMessageView>();
    Tick();
    // The remainder brings the angle into -180 to 180 before the comparison: 180 counts as folded,
    // while 350 becomes -10 and does not.
    auto folded = [](engine::Transform& t) {
        return std::fabs(std::remainder(t.localEulerAngles().x, 360.0f)) > 90.0f;
    };
    EXPECT_TRUE(folded(view->transform()));
    EXPECT_TRUE(folded(view->BubbleGameObject->transform()));
    EXPECT_TRUE(folded(view->GetMessageText()->transform()));
    EXPECT_FALSE(folded(view->BubbleQueueGameObject->transform())) << "the tail turns with the view";
    // Turned twice: the text reads upright on screen, the tail points the other way.
    auto screenUp = [](engine::Transform& t) { return t.TransformDirection({0, 1, 0}).y; };
    EXPECT_GT(screenUp(view->GetMessageText()->transform()), 0.5f);
    EXPECT_GT(screenUp(view->BubbleGameObject->transform()), 0.5f);
    EXPECT_LT(screenUp(view->BubbleQueueGameObject->transform()), -0.5f);
}

TEST_F(InternSpeechBubbleTest, SpeaksFrenchOnceTheLanguageIsFrench) {
    // Read before the switch, because Translation answers in whatever language is current.
    const std::string english = Translation("CalibrationWelcomeMessage4");
    LocalizationManager::Instance().SetLanguage(SystemLanguage::French);
    bubble->ShowMessage("CalibrationWelcomeMessage4", {});
    ASSERT_TRUE(WholeAfter(5.0f));
    EXPECT_EQ(Shown(), Translation("CalibrationWelcomeMessage4"));
    // The check above compares with the same lookup and would also pass if French gave the English
    // text; this one and the French word rule that out.
    EXPECT_NE(Shown(), english);
    EXPECT_NE(Shown().find("écoute"), std::string::npos);
}

} // namespace
} // namespace game::testing
