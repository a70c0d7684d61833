/*
 * Drives text fields through focus, typing, caret moves and the end of an edit, with scripted
 * taps, keys and text in place of a real keyboard. A scripted test queues its input for numbered
 * frames, runs the engine up to one of those frames and checks the field before going on, so the
 * frame numbers in script and checks must agree. A tap selects and focuses a field through the
 * event system, and text that arrives later goes to whichever field has the focus. Two listeners
 * on the first field record what it reports, and tests compare those records in order.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::ScreenSize;
using When = ScriptedInputSource::When;
using Point = ScriptedInputSource::Point;
using Strings = std::vector<std::string>;

// A 600 x 100 field centred on the 1080 x 1920 screen (x 240..840, y 910..1010), typed into through
// the scripted input source, as a headless run would.
const Point ON_FIELD = Point::Pixels(540, 960);
const Point OFF_FIELD = Point::Pixels(540, 300);

class InputFieldTest : public ::testing::Test {
protected:
    // The listeners sit on this first field only, so nothing a second field reports reaches
    // `changes` or `ends`.
    InputFieldTest() {
        script = engine.input;
        events = engine.events;
        canvas = MakeCanvas();
        field = MakeField("Field", {});
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // Builds a field as a small tree: the image on the root, with the text and the placeholder as
    // stretched children. Their size delta of -20 leaves 10 units free at the left and right. Both
    // children must exist before the field is given them.
    InputField* MakeField(const char* name, Vec2 position) {
        RectTransform* rt = MakeRect(name, canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {600, 100}, position);
        rt->gameObject().AddComponent<Image>();
        RectTransform* textRect =
            MakeRect("Text", rt->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {});
        auto* text = textRect->gameObject().AddComponent<RichText>();
        RectTransform* holderRect =
            MakeRect("Placeholder", rt->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {});
        auto* holder = holderRect->gameObject().AddComponent<RichText>();
        holder->SetText("Latency in ms");
        auto* f = rt->gameObject().AddComponent<InputField>();
        f->SetTextComponent(text);
        f->SetPlaceholder(holder);
        return f;
    }
    // Runs frames up to and including `last`.
    void RunTo(uint64_t last) {
        // Does nothing if the frame has already been reached, so calls within a test must go
        // upward. Input meant for a frame has to be queued before the run that reaches it.
        while (engine->FrameCount() < last)
            engine->Tick(1.0f / 60.0f);
    }
    RichText* Shown() { return field->textComponent(); }
    // The cast holds because MakeField gives each field a RichText as its placeholder.
    RichText* Placeholder() { return static_cast<RichText*>(field->placeholder()); }

    Strings changes;
    Strings ends;
    // Members are built in this order: the screen has its size before the engine starts, and the
    // engine exists before the constructor body takes its input source and event system.
    ScreenSize screen{1080, 1920};
    game::testing::TestEngine engine{{.input = true, .events = true}};
    ScriptedInputSource* script = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
};

// The text goes "123", "1234", back to "123", then "1293", "293" and "-293". Left moves the caret
// from 3 to 2, so the 9 lands before the 3; Home then Delete removes the leading 1.
TEST_F(InputFieldTest, TypingAnIntegerWithALimitThenReturn) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    script->Tap(When::AtFrame(2), ON_FIELD)
        .Text(When::AtFrame(4), "12a3")
        .Text(When::AtFrame(5), "45")
        .Text(When::AtFrame(6), "\b")
        .Key(When::AtFrame(7), KeyCode::Left)
        .Text(When::AtFrame(8), "9")
        .Key(When::AtFrame(9), KeyCode::Home)
        .Key(When::AtFrame(10), KeyCode::Delete)
        .Text(When::AtFrame(11), "--")
        .Text(When::AtFrame(12), "\n7")
        .Text(When::AtFrame(13), "8");

    RunTo(1);
    EXPECT_FALSE(TextInput::active());
    EXPECT_TRUE(Placeholder()->enabled()) << "an empty field shows its placeholder";
    RunTo(2);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), &field->gameObject());
    EXPECT_TRUE(TextInput::active()) << "the keyboard comes up";
    // The canvas scale is 1 on this screen, so the area is the field's own rectangle in pixels:
    // 540 - 300 = 240 and 960 - 50 = 910.
    EXPECT_EQ(TextInput::area(), (Rect{240, 910, 600, 100}));
    RunTo(4);
    EXPECT_EQ(field->text(), "123") << "letters are refused";
    EXPECT_FALSE(Placeholder()->enabled());
    EXPECT_EQ(Shown()->text(), "123");
    RunTo(5);
    EXPECT_EQ(field->text(), "1234") << "the limit keeps four";
    RunTo(6);
    EXPECT_EQ(field->text(), "123");
    RunTo(8);
    EXPECT_EQ(field->text(), "1293") << "typed at the caret, moved left once";
    EXPECT_EQ(field->caretPosition(), 3);
    RunTo(10);
    EXPECT_EQ(field->text(), "293");
    RunTo(11);
    EXPECT_EQ(field->text(), "-293") << "one sign, at the start only";
    RunTo(12);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(field->text(), "-293") << "what follows Return is not typed";
    // One frame past the last scripted text, so the "8" of frame 13 has had its chance to arrive.
    RunTo(14);
    EXPECT_EQ(field->text(), "-293") << "an unfocused field takes no text";
    // One report for each character accepted or erased, even when several come in one frame:
    // "12a3" gives three. Refused characters and caret moves report nothing.
    EXPECT_EQ(changes, (Strings{"1", "12", "123", "1234", "123", "1293", "293", "-293"}));
    EXPECT_EQ(ends, (Strings{"-293"}));
}

// The accented letter takes two bytes in UTF-8, so the text is six bytes but five characters. Six
// erases are sent: five empty the field and the sixth finds nothing.
TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndThePlaceholderComesBack) {
    script->Tap(When::AtFrame(2), ON_FIELD)
        .Text(When::AtFrame(4), "h\xC3\xA9llo")
        .Text(When::AtFrame(5), "\b\b\b\b\b\b")
        .Tap(When::AtFrame(6), OFF_FIELD)
        .Text(When::AtFrame(8), "x");
    RunTo(4);
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(field->caretPosition(), 5) << "characters, not bytes";
    RunTo(5);
    EXPECT_EQ(field->text(), "") << "one erase per character, extra ones do nothing";
    EXPECT_TRUE(Placeholder()->enabled());
    RunTo(6);
    EXPECT_FALSE(field->isFocused());
    // The end of an edit is reported even when the text is empty.
    EXPECT_EQ(ends, (Strings{""}));
    RunTo(9);
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocusedAndFollowsPressesAndKeys) {
    field->SetText("abcd");
    script->Tap(When::AtFrame(2), ON_FIELD);
    RunTo(3);
    EXPECT_EQ(field->caretPosition(), 4) << "focus puts the caret at the end";
    EXPECT_EQ(Shown()->caretIndex(), 4);
    // 0.85 blinks a second: on for about 0.59 s, then off.
    bool sawOff = false;
    // Fifty frames last about 0.83 s: longer than the 0.59 s the caret is shown, shorter than a
    // full blink of about 1.18 s. A negative caret index means the caret is hidden.
    for (int i = 0; i < 50; ++i) {
        engine->Tick(1.0f / 60.0f);
        sawOff = sawOff || Shown()->caretIndex() < 0;
    }
    EXPECT_TRUE(sawOff);

    // A press on the focused field puts the caret at the nearest character.
    const auto& letters = Shown()->characters();
    Rect r = Shown()->rectTransform()->GetScreenRect();
    float betweenAandB = r.xMin() + letters[1].x; // the text is left-aligned in its rectangle
    // The script is extended in mid-run, so its frames are counted from the next one still to
    // come.
    uint64_t at = engine->FrameCount() + 1;
    // One pixel right of the gap between a and b is still nearest to that gap, so the caret goes
    // to 1. Delete then takes the b, End moves behind the d, and "!" makes "acd!".
    script->Tap(When::AtFrame(at), Point::Pixels(betweenAandB + 1, 960))
        .Key(When::AtFrame(at + 2), KeyCode::Delete)
        .Key(When::AtFrame(at + 3), KeyCode::End)
        .Text(When::AtFrame(at + 4), "!");
    RunTo(at);
    EXPECT_EQ(field->caretPosition(), 1);
    EXPECT_TRUE(field->isFocused());
    RunTo(at + 4);
    EXPECT_EQ(field->text(), "acd!");
}

TEST_F(InputFieldTest, DecimalAndSetTextAreFilteredLikeTyping) {
    field->SetContentType(InputField::ContentType::DecimalNumber);
    // The leading space is dropped first, so the sign still counts as being at the start. The
    // second point and the x are refused too.
    field->SetText(" -1.2.3x");
    EXPECT_EQ(field->text(), "-1.23") << "what is refused leaves no trace";
    field->SetText("1-2");
    EXPECT_EQ(field->text(), "12") << "a sign only at the start";
    field->SetText("-0.5");
    EXPECT_EQ(field->text(), "-0.5");
    // A new content type filters the text already there: the point goes and "-0.5" becomes "-05",
    // which is reported as a change.
    field->SetContentType(InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->text(), "-05");
    field->SetContentType(InputField::ContentType::Standard);
    field->SetText("line\none\ttab");
    EXPECT_EQ(field->text(), "lineonetab") << "no control characters";
    // A lower limit cuts the present text at once, without waiting for the next character.
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "lin");
    // Skips the report but not the limit: only the first three characters stay.
    field->SetTextWithoutNotify("<b>x</b>");
    EXPECT_EQ(field->text(), "<b>");
    engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(Shown()->characterCount(), 3) << "tags show as typed";
    // "<b>" is absent because it was set without notice, and so is the switch to Standard, which
    // left "-05" as it was.
    EXPECT_EQ(changes, (Strings{"-1.23", "12", "-0.5", "-05", "lineonetab", "lin"}));
}

TEST_F(InputFieldTest, OnlyAnInteractableFieldTakesTheFocusAndFocusMovesBetweenFields) {
    // Its centre is 300 above the first field's, at y 1260, so the two do not overlap and a tap
    // there can only reach this one.
    InputField* other = MakeField("Other", {0, 300});
    field->SetInteractable(false);
    script->Tap(When::AtFrame(2), ON_FIELD).Text(When::AtFrame(4), "no");
    RunTo(4);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");

    field->SetInteractable(true);
    script->Tap(When::AtFrame(5), ON_FIELD)
        .Text(When::AtFrame(7), "a")
        .Tap(When::AtFrame(8), Point::Pixels(540, 1260))
        .Text(When::AtFrame(10), "b");
    // A single tap ends the first edit and starts the second within the same frame.
    RunTo(8);
    EXPECT_TRUE(other->isFocused());
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(TextInput::active()) << "still on for the second field";
    RunTo(10);
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(other->text(), "b");
    EXPECT_EQ(ends, (Strings{"a"}));

    // No frame runs between this call and the checks: the edit must end inside the call.
    other->SetInteractable(false);
    EXPECT_FALSE(other->isFocused()) << "losing interactability ends the edit";
    EXPECT_FALSE(TextInput::active());
}

} // namespace
} // namespace engine
