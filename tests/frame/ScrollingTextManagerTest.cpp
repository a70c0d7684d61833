// The marquee of a text too wide for its frame: when it starts, how it steps, and that it always
// scrolls the text it was given (put back on disable, started again from it on enable).

#include "frame/text/ScrollingTextManager.h"

#include "WidgetTestSupport.h"
#include "engine/ui/RichText.h"

#include <string>

namespace game::testing {
namespace {

const std::string LONG_TEXT = "The Copper Lighthouse of Port Veltrane";
const std::string SEPARATOR = ScrollingTextManager::SEPARATOR;

// The text after `steps` moves of its first byte to its end (ASCII texts).
std::string Rotated(const std::string& text, size_t steps) {
    steps %= text.size();
    return text.substr(steps) + text.substr(0, steps);
}

class ScrollingTextTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Canvas* canvas = MakeCanvas();
        frame = MakeRect("Frame", canvas->transform(), {400, 60});
        engine::RectTransform* label = MakeRect("Title", frame->transform(), {400, 60});
        text = label->gameObject().AddComponent<engine::RichText>();
        text->SetWrap(false);
        text->SetFontSize(36);
        scrolling = label->gameObject().AddComponent<ScrollingTextManager>();
    }

    engine::RectTransform* frame = nullptr;
    engine::RichText* text = nullptr;
    ScrollingTextManager* scrolling = nullptr;
};

TEST_F(ScrollingTextTest, ATextThatFitsNeverScrollsAndIsNotChanged) {
    text->SetText("Short");
    Seconds(3.0f);
    EXPECT_TRUE(scrolling->initialized());
    EXPECT_FALSE(scrolling->IsScrolling());
    EXPECT_EQ(text->text(), "Short");
}

TEST_F(ScrollingTextTest, ATooWideTextWaitsASecondThenMovesOneCharacterEveryStep) {
    text->SetText(LONG_TEXT);
    Seconds(0.9f);
    EXPECT_TRUE(scrolling->IsScrolling());
    EXPECT_EQ(text->text(), LONG_TEXT);
    Seconds(0.15f);
    const std::string marquee = LONG_TEXT + SEPARATOR;
    EXPECT_EQ(text->text(), marquee);
    Seconds(0.15f);
    EXPECT_EQ(text->text(), Rotated(marquee, 1));
    Seconds(0.15f);
    EXPECT_EQ(text->text(), Rotated(marquee, 2));
    Seconds(0.15f * 10);
    EXPECT_EQ(text->text(), Rotated(marquee, 12));
}

TEST_F(ScrollingTextTest, ADisablePutsTheTextBackAndAnEnableScrollsItAgainFromTheStart) {
    text->SetText(LONG_TEXT);
    Seconds(1.0f + 0.15f * 5 + 0.05f);
    ASSERT_NE(text->text(), LONG_TEXT);

    scrolling->gameObject().SetActive(false);
    EXPECT_EQ(text->text(), LONG_TEXT);
    EXPECT_FALSE(scrolling->IsScrolling());
    Seconds(0.5f);
    scrolling->gameObject().SetActive(true);
    Seconds(1.05f);
    // The separator once, not a marquee of the marquee.
    EXPECT_EQ(text->text(), LONG_TEXT + SEPARATOR);
    Seconds(0.15f);
    EXPECT_EQ(text->text(), Rotated(LONG_TEXT + SEPARATOR, 1));

    // Disabled before its first move: nothing to put back, the text is as it was.
    scrolling->gameObject().SetActive(false);
    scrolling->gameObject().SetActive(true);
    Seconds(0.5f);
    scrolling->SetEnabled(false);
    EXPECT_EQ(text->text(), LONG_TEXT);
}

TEST_F(ScrollingTextTest, AnEmptyTextIsMeasuredAgainUntilItHasAWidth) {
    Seconds(0.5f);
    EXPECT_FALSE(scrolling->initialized());
    text->SetText(LONG_TEXT);
    Seconds(0.1f);
    EXPECT_TRUE(scrolling->initialized());
    EXPECT_TRUE(scrolling->IsScrolling());
}

TEST_F(ScrollingTextTest, ANewTextWhileScrollingIsScrolledFromItsStart) {
    text->SetText(LONG_TEXT);
    Seconds(1.0f + 0.15f * 3 + 0.05f);
    const std::string french = "Le Phare de Cuivre du Port de Veltrane";
    text->SetText(french);
    Seconds(0.15f);
    EXPECT_EQ(text->text(), french + SEPARATOR);
    Seconds(0.15f);
    EXPECT_EQ(text->text(), Rotated(french + SEPARATOR, 1));
}

TEST_F(ScrollingTextTest, MovesWholeCharactersNotBytes) {
    const std::string accented = "Équipe de nuit au chantier du phare de Veltrane";
    text->SetText(accented);
    Seconds(1.05f + 0.15f);
    const std::string marquee = accented + SEPARATOR;
    // "É" is two bytes; both went to the end together.
    EXPECT_EQ(text->text(), marquee.substr(2) + "É");
}

} // namespace
} // namespace game::testing
