/*
 * Checks how RichText turns UTF-8 text with tags into placed characters, and how it measures,
 * wraps and hit-tests them. The fixture holds a test engine and a canvas; MakeText puts a text on
 * the canvas, then a test changes a setting and reads the outcome through the getters. No tick or
 * layout call comes between the two, so a getter has to reflect the setters called before it.
 * Expected heights come from FontMetrics for the same size, 40, so they follow the font instead of
 * fixed numbers. The last test covers the Utf8 helpers that the others count and compare letters
 * with.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Engine.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeRect;
using test::ScreenSize;

const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
// 0x80 is 128, so this alpha is 128/255, about 0.502 and not exactly one half.
const Color HALF_BLUE{0, 0, 1, 0x80 / 255.0f};

// No renderer: layout and measurement work from the fonts alone.
class RichTextTest : public ::testing::Test {
protected:
    // The rectangle is centred on the canvas with its pivot in the middle, so its local
    // coordinates run from minus half to plus half of the size. The default width of 1000 keeps
    // the short samples from wrapping at font size 40. A call adds a new object and leaves earlier
    // texts in place.
    RichText* MakeText(const std::string& content, Vec2 size = {1000, 400}) {
        RectTransform* rt =
            MakeRect("Text", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {});
        auto* text = rt->gameObject().AddComponent<RichText>();
        text->SetText(content);
        text->SetFontSize(40);
        return text;
    }
    // Encodes the laid-out characters back to UTF-8, so a test can compare what is left after tag
    // removal with a plain string. Spaces and line breaks are characters too and come out as well.
    static std::string Letters(RichText& text) {
        std::string out;
        for (const RichTextCharacter& c : text.characters())
            Utf8::Append(out, c.codepoint);
        return out;
    }

    // Members are built in this order: the screen size is set before the engine starts, and the
    // canvas is made once the engine exists. Reordering them changes what MakeCanvas finds.
    ScreenSize screen{1080, 1920};
    game::testing::TestEngine engine;
    Canvas* canvas = MakeCanvas();
};

// What one character should look like. The colour is compared only when tagged is true, so
// untagged letters leave it as {}.
struct Letter {
    char32_t codepoint;
    bool tagged;
    Color color;
    bool bold;
};

struct TagCase {
    const char* name;
    std::string text;
    bool richText;
    std::string letters; // what is left to show
    // Runs parallel to sampleAt: sample[i] describes the character at index sampleAt[i] of the
    // letters left, not of the raw text. In "a<b>b</b>c" the bold letter is index 1, though it is
    // byte 4 of the text. Both lists are empty where the letters alone matter.
    std::vector<Letter> sample;
    std::vector<int> sampleAt;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of the struct's bytes.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextTagTest : public RichTextTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(RichTextTagTest, TagsAreTakenOutAndColourOrEmboldenTheirLetters) {
    const TagCase& c = GetParam();
    RichText* text = MakeText(c.text);
    // Comes after MakeText has set the content, so changing the flag has to apply to text that is
    // already there.
    text->SetRichText(c.richText);
    EXPECT_EQ(Letters(*text), c.letters);
    // Length counts code points, not bytes: the SpacesAndBreaksCount text takes 6 bytes, as its
    // first letter needs two, but has 5 characters.
    EXPECT_EQ(text->characterCount(), static_cast<int>(Utf8::Length(c.letters)));
    // Stops the test when a case's lists differ in length, since the loop indexes sampleAt by the
    // size of sample.
    ASSERT_EQ(c.sample.size(), c.sampleAt.size());
    for (size_t i = 0; i < c.sample.size(); ++i) {
        // at() throws when too few characters were laid out, which fails the case instead of
        // reading past the end.
        const RichTextCharacter& got = text->characters().at(static_cast<size_t>(c.sampleAt[i]));
        const Letter& want = c.sample[i];
        EXPECT_EQ(got.codepoint, want.codepoint) << "letter " << c.sampleAt[i];
        EXPECT_EQ(got.tagged, want.tagged) << "letter " << c.sampleAt[i];
        if (want.tagged) {
            EXPECT_EQ(got.color, want.color) << "letter " << c.sampleAt[i];
        }
        EXPECT_EQ(got.bold, want.bold) << "letter " << c.sampleAt[i];
    }
}

// A tag that is not recognised, or a colour that is not valid, stays in the text letter by letter:
// "<color=#F00>x" keeps its 13 characters. A known closing tag with nothing open is removed all
// the same. An inner colour gives way to the outer one when it closes. The names end up in the
// test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTagTest,
    ::testing::Values(
        TagCase{"ColourThenPlain",
                "<color=#FF0000>ab</color>c",
                true,
                "abc",
                {{'a', true, RED, false}, {'b', true, RED, false}, {'c', false, {}, false}},
                {0, 1, 2}},
        TagCase{"NestedColoursComeBack",
                "<color=#FF0000>a<color=#00ff00>b</color>c</color>d",
                true,
                "abcd",
                {{'a', true, RED, false},
                 {'b', true, GREEN, false},
                 {'c', true, RED, false},
                 {'d', false, {}, false}},
                {0, 1, 2, 3}},
        TagCase{"AlphaAndQuotes",
                "<COLOR=\"#0000FF80\">x</color>",
                true,
                "x",
                {{'x', true, HALF_BLUE, false}},
                {0}},
        TagCase{"Bold",
                "a<b>b</b>c",
                true,
                "abc",
                {{'a', false, {}, false}, {'b', false, {}, true}, {'c', false, {}, false}},
                {0, 1, 2}},
        TagCase{"UnknownTagsShowAsWritten", "<i>x</i>", true, "<i>x</i>", {{'x', false, {}, false}}, {3}},
        TagCase{"BadColourShowsAsWritten", "<color=#GG0000>x", true, "<color=#GG0000>x", {}, {}},
        TagCase{"ShortColourShowsAsWritten", "<color=#F00>x", true, "<color=#F00>x", {}, {}},
        TagCase{"UnclosedAngleIsALetter", "1 < 2", true, "1 < 2", {}, {}},
        TagCase{"StrayClosingTagsAreDropped", "a</color></b>b", true, "ab", {}, {}},
        TagCase{"RichTextOffShowsTags", "<b>x</b>", false, "<b>x</b>", {{'b', false, {}, false}}, {1}},
        TagCase{"SpacesAndBreaksCount", "\u00e9 a\nb", true, "\u00e9 a\nb", {{0xE9, false, {}, false}}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RichTextTest, TheWholeTextInBoldMakesEveryLetterBold) {
    RichText* text = MakeText("ab");
    // Must be read before SetBold, as the same object is measured again afterwards.
    float regular = text->GetPreferredValues().x;
    text->SetBold(true);
    EXPECT_TRUE(text->characters()[0].bold);
    EXPECT_GT(text->GetPreferredValues().x, regular) << "bold letters are wider";
}

TEST_F(RichTextTest, RenderedSizeCountsOnlyTheVisibleLetters) {
    RichText* text = MakeText("Hello world");
    ASSERT_EQ(text->characterCount(), 11);
    Vec2 all = text->GetRenderedValues();
    FontMetrics::Line line = FontMetrics::Instance().LineOf(40, false);
    // The descent is negative, below the baseline, so subtracting it adds to the height. A single
    // line has no line skip in it.
    EXPECT_FLOAT_EQ(all.y, static_cast<float>(line.ascent - line.descent));
    EXPECT_NEAR(all.x, text->GetPreferredValues().x, 0.01f);

    text->SetMaxVisibleCharacters(5);
    Vec2 hello = text->GetRenderedValues();
    EXPECT_GT(hello.x, 0.0f);
    // "Hello" is 5 of 11 characters, so it must stay clearly under the full width; 0.6 leaves room
    // for letters of different widths.
    EXPECT_LT(hello.x, all.x * 0.6f);
    text->SetMaxVisibleCharacters(6); // the space adds nothing drawn
    EXPECT_FLOAT_EQ(text->GetRenderedValues().x, hello.x);

    text->SetMaxVisibleCharacters(0);
    EXPECT_EQ(text->GetRenderedValues(), (Vec2{RichText::NOTHING_RENDERED, RichText::NOTHING_RENDERED}));
    // The limit outlasts SetText, so it is lifted first; otherwise the blanks below would measure
    // as nothing because of the limit and not because they are blank.
    text->SetMaxVisibleCharacters(RichText::ALL_CHARACTERS);
    text->SetText("   ");
    EXPECT_EQ(text->GetRenderedValues().x, RichText::NOTHING_RENDERED) << "blanks draw nothing";
    text->SetText("");
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->GetPreferredValues(), (Vec2{0, 0}));
}

// The ink box is where the letters really stand: short letters sit on the baseline, well inside
// their line; a descender goes below it, an accent and an ascender above the short letters; a
// second line adds its own ink, and nothing shown draws no ink.
TEST_F(RichTextTest, TheInkBoxHoldsTheLettersDrawnNotTheirLines) {
    RichText* text = MakeText("xo", {1000, 400});
    text->SetAlignment(TextAnchor::MiddleCenter);
    const FontMetrics::Line line = FontMetrics::Instance().LineOf(40, false);
    const float lineTop = (line.ascent - line.descent) * 0.5f; // the block centred on the rectangle's middle
    // Local coordinates have y pointing up and zero in the rectangle's middle. With an ascent of
    // 30 and a descent of -10, say, the line is 40 high, its top is at 20 and the baseline at -10.
    const float baseline = lineTop - static_cast<float>(line.ascent);
    const Rect shortLetters = text->GetInkRect();
    EXPECT_NEAR(shortLetters.yMin(), baseline, 1.5f) << "on the baseline";
    EXPECT_LT(shortLetters.height, 0.7f * static_cast<float>(line.ascent - line.descent));
    // The lower bound, 16 units, keeps an empty or flattened box from passing the check above.
    EXPECT_GT(shortLetters.height, 0.4f * 40.0f);
    EXPECT_NEAR(shortLetters.center().x, 0.0f, 2.0f) << "centred as the line is";
    EXPECT_LE(shortLetters.width, text->GetPreferredValues().x + 1.0f);

    text->SetText("xp");
    EXPECT_LT(text->GetInkRect().yMin(), baseline - 0.15f * 40.0f) << "a descender below the baseline";
    // The descender may reach down to the bottom of the line but not past it, give or take one
    // unit for rounding.
    EXPECT_GE(text->GetInkRect().yMin(), baseline + static_cast<float>(line.descent) - 1.0f);
    text->SetText("x\u00d4");
    EXPECT_GT(text->GetInkRect().yMax(), shortLetters.yMax() + 0.2f * 40.0f) << "a capital with its accent";
    EXPECT_LE(text->GetInkRect().yMax(), lineTop + 1.0f);

    text->SetText("x\np");
    // The baselines are one line skip apart, and the ink also takes in the height of the x above
    // and the tail of the p below.
    EXPECT_GT(text->GetInkRect().height, static_cast<float>(line.lineSkip)) << "two lines of ink";
    text->SetMaxVisibleCharacters(1);
    EXPECT_LT(text->GetInkRect().height, static_cast<float>(line.lineSkip)) << "only the letters shown";
    text->SetMaxVisibleCharacters(0);
    // With no letters shown the ink box has zero size, whereas GetRenderedValues reports
    // NOTHING_RENDERED.
    EXPECT_EQ(text->GetInkRect().width, 0.0f);
    EXPECT_EQ(text->GetInkRect().height, 0.0f);
}

TEST_F(RichTextTest, LinesBreakAtLineBreaksAndAtTheWidthWhenWrapping) {
    RichText* text = MakeText("one two three four five six", {300, 400});
    FontMetrics::Line line = FontMetrics::Instance().LineOf(40, false);
    // Wrapping is on without a call to SetWrap. The exact number of lines depends on the font, so
    // it is read here and used in the height below.
    int lines = text->lineCount();
    EXPECT_GE(lines, 2);
    Vec2 preferred = text->GetPreferredValues();
    EXPECT_LE(preferred.x, 300.0f);
    // Each line but the last adds a line skip, and the last adds its own height: three lines
    // measure 2 * lineSkip + ascent - descent.
    EXPECT_FLOAT_EQ(preferred.y,
                    static_cast<float>(line.lineSkip * (lines - 1) + line.ascent - line.descent));
    // Words stay whole: each line starts with a word's first letter at the line's start.
    for (const RichTextCharacter& c : text->characters())
        if (c.x == 0.0f && c.line > 0) {
            EXPECT_NE(c.codepoint, U' ');
        }
    int firstOfSecondLine = -1;
    for (int i = 0; i < text->characterCount(); ++i)
        if (text->characters()[static_cast<size_t>(i)].line == 1) {
            firstOfSecondLine = i;
            break;
        }
    // Rules out both -1, when no second line was found, and 0, so the index minus one below is
    // valid.
    ASSERT_GT(firstOfSecondLine, 0);
    // The space where the line breaks belongs to the line it ends.
    EXPECT_EQ(text->characters()[static_cast<size_t>(firstOfSecondLine - 1)].codepoint, U' ');

    text->SetWrap(false);
    EXPECT_EQ(text->lineCount(), 1);
    EXPECT_GT(text->GetPreferredValues().x, 300.0f);
    text->SetText("a\nb\n");
    // The final line break opens a third, empty line, which counts.
    EXPECT_EQ(text->lineCount(), 3);

    // A word longer than the line breaks inside; a narrower rectangle lays the text out again.
    text->SetWrap(true);
    text->SetText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GE(text->lineCount(), 2);
    // Only the size changes, not the text, so the lines must not be kept from the wider layout.
    text->rectTransform()->SetSizeDelta({100, 400});
    EXPECT_GE(text->lineCount(), 5);
    for (const RichTextCharacter& c : text->characters())
        EXPECT_LE(c.x + c.advance, 100.0f);
}

// French puts a space before "!": a no-break space there draws as a space, and when the line is
// full the mark goes down with the word before it instead of starting a line alone.
TEST_F(RichTextTest, ANoBreakSpaceDrawsAsASpaceAndHoldsItsNeighboursOnOneLine) {
    FontMetrics& fonts = FontMetrics::Instance();
    const FontMetrics::Glyph space = fonts.GlyphOf(U' ', 40, false);
    const FontMetrics::Glyph noBreak = fonts.GlyphOf(0xA0, 40, false);
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(noBreak.advance, space.advance) << "the font has its own no-break space";
    EXPECT_FALSE(noBreak.ink);

    RichText* words = MakeText("Salut chantier");
    // Wrapping is off so that the preferred width is that of both words on one line.
    words->SetWrap(false);
    // Room for the two words and a little more, not for the mark.
    const float width = words->GetPreferredValues().x + static_cast<float>(space.advance) / 2.0f;
    struct Case {
        const char* name;
        std::string text;
        char32_t startOfSecondLine;
    };
    // With an ordinary space the line can break just before the mark. With the no-break space the
    // only place to break is after "Salut", so "chantier" goes down together with its mark.
    for (const Case& c : {Case{"ordinary space", "Salut chantier !", U'!'},
                          Case{"no-break space", "Salut chantier\u00a0!", U'c'}}) {
        SCOPED_TRACE(c.name);
        RichText* text = MakeText(c.text, {width, 400});
        ASSERT_EQ(text->lineCount(), 2);
        for (const RichTextCharacter& ch : text->characters())
            if (ch.line == 1) {
                EXPECT_EQ(ch.codepoint, c.startOfSecondLine);
                break;
            }
        // In the first case the space ending line one reaches half a space past the width, so the
        // preferred width must leave out a space at a break.
        EXPECT_LE(text->GetPreferredValues().x, width);
    }
}

TEST_F(RichTextTest, CaretIndexFollowsThePointAndTheCaretStandsBeforeItsCharacter) {
    RichText* text = MakeText("ab\ncd");
    // A character's x counts from the start of its line, so only with left alignment can the
    // checks add it to the rectangle's left edge.
    text->SetAlignment(TextAnchor::UpperLeft);
    const auto& c = text->characters();
    Rect rect = text->rectTransform()->rect();
    Rect atB = text->CaretRect(1);
    EXPECT_NEAR(atB.center().x, rect.xMin() + c[1].x, 0.01f);
    // Indices run a 0, b 1, line break 2, c 3, d 4. Index 5 is the place after the last character,
    // where the caret stands at the end of d's advance.
    Rect end = text->CaretRect(5);
    EXPECT_NEAR(end.center().x, rect.xMin() + c[4].x + c[4].advance, 0.01f);
    EXPECT_LT(end.y, atB.y) << "the second line is lower";

    float firstLineY = atB.center().y;
    EXPECT_EQ(text->CharacterIndexAt({rect.xMin() + 1, firstLineY}), 0);
    // A point near the right side of b gives the place after it, not b's own index.
    EXPECT_EQ(text->CharacterIndexAt({rect.xMin() + c[1].x + c[1].advance * 0.9f, firstLineY}), 2);
    // The place before the line break is 2; answering 3 would put the caret at the start of the
    // next line.
    EXPECT_EQ(text->CharacterIndexAt({rect.xMax(), firstLineY}), 2) << "the end of the first line";
    EXPECT_EQ(text->CharacterIndexAt({rect.xMax(), end.center().y}), 5);
    EXPECT_EQ(text->CharacterIndexAt({rect.xMin(), rect.yMin()}), 3) << "below the text: its last line";
}

TEST(Utf8Test, MalformedBytesReadAsReplacementOneAtATime) {
    // Four characters of one, two, three and four bytes, ten bytes in total.
    std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5";
    EXPECT_EQ(Utf8::Length(s), 4u);
    // Two characters in is byte 3, after one byte and then two. A count beyond the end, as in the
    // next check, stops at the string's size.
    EXPECT_EQ(Utf8::Offset(s, 2), 3u);
    EXPECT_EQ(Utf8::Offset(s, 9), s.size());
    std::string round;
    // Decode moves i forward itself, so the loop has no step of its own.
    for (size_t i = 0; i < s.size();)
        Utf8::Append(round, Utf8::Decode(s, i));
    EXPECT_EQ(round, s);

    // In order: a lead byte with nothing after it, an overlong form of zero, an encoded surrogate,
    // a byte that UTF-8 does not use, and a three-byte sequence cut short.
    for (std::string bad : {std::string("\xC3"), std::string("\xC0\x80"), std::string("\xED\xA0\x80"),
                            std::string("\xFF"), std::string("\xE2\x82")}) {
        size_t i = 0;
        EXPECT_EQ(Utf8::Decode(bad, i), Utf8::REPLACEMENT);
        // Only one byte is consumed, so decoding resumes at the very next one and the length of a
        // bad string equals its bytes: the surrogate counts as 3.
        EXPECT_EQ(i, 1u);
        EXPECT_EQ(Utf8::Length(bad), bad.size());
    }
}

} // namespace
} // namespace engine
