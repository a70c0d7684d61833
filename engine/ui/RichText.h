#pragma once
// An interface text with rich-text tags, colours per letter, a colour gradient, an outline and a
// count of visible characters (typewriter reveals). It is laid out in canvas units with the
// interface fonts (FontMetrics) and drawn letter by letter from the renderer's glyph cache at the
// size it has on screen, so it stays sharp at every scale.
//
// Tags, while rich text is on (the default):
//   <color=#RRGGBB>, <color=#RRGGBBAA> (the value may stand in double quotes) ... </color>, nested
//   <b> ... </b>
// Anything else between '<' and '>' shows as written, and so does every tag with rich text off
// (an input field shows what the player typed).
//
// Characters are the code points left once the tags are taken out, spaces and line breaks
// included; only the first maxVisibleCharacters of them are drawn. A letter's colour is its tag's
// colour or else the text's colour, multiplied by the gradient's corner colours while the gradient
// is on; the text's alpha multiplies everything, outlines included. Lines break at '\n' and, with
// wrapping on, after the last space that keeps a line within the rectangle's width (a longer word
// breaks where it must). Lines that do not fit in height spill over the rectangle.

#include "engine/core/Rect.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexGradient.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One character as laid out.
struct RichTextCharacter {
    char32_t codepoint = 0;
    /// The colour of its tag; the text's colour applies when it has none.
    Color color;
    bool tagged = false;
    bool bold = false;
    /// Draws something: false for spaces and line breaks.
    bool ink = false;
    int line = 0;
    /// Pen position from the start of its line, and the advance to the next one (canvas units).
    float x = 0.0f;
    float advance = 0.0f;
};

class RichText : public Graphic {
public:
    static constexpr int ALL_CHARACTERS = std::numeric_limits<int>::max();
    /// What GetRenderedValues gives for a text that shows no letter (empty, blanks, none visible).
    static constexpr float NOTHING_RENDERED = -1.0f;
    static constexpr float DEFAULT_CARET_WIDTH = 4.0f;

    RichText();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// Tags are read (true) or shown as written.
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    /// Canvas units; at least 36 at the reference resolution by the game's art rules.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    /// The whole text in bold (a <b> tag makes part of it bold).
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);

    int maxVisibleCharacters() const { return maxVisible_; }
    /// Negative counts as 0.
    void SetMaxVisibleCharacters(int count) { maxVisible_ = count < 0 ? 0 : count; }
    /// The colour's alpha: 0 transparent, 1 opaque.
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool enableVertexGradient() const { return gradientOn_; }
    void SetEnableVertexGradient(bool on) { gradientOn_ = on; }
    const VertexGradient& colorGradient() const { return gradient_; }
    void SetColorGradient(const VertexGradient& gradient) { gradient_ = gradient; }

    /// Shared with every text that holds the same material (the engine's default one to start with).
    const std::shared_ptr<FontMaterial>& fontSharedMaterial() const { return material_; }
    /// Null puts the default material back.
    void SetFontSharedMaterial(std::shared_ptr<FontMaterial> material);

    /// Lays the text out now (it is otherwise laid out when needed).
    void ForceMeshUpdate();
    /// Characters of the text as laid out (tags excluded, spaces and line breaks included).
    int characterCount();
    const std::vector<RichTextCharacter>& characters();
    int lineCount();
    /// Width of the longest line and height of all lines, wrapping at the rectangle's width when
    /// wrapping is on: the size the text asks for.
    Vec2 GetPreferredValues();
    /// Width and height of the boxes of the letters drawn (the first maxVisibleCharacters, each box a
    /// full line high); NOTHING_RENDERED for both when no letter is drawn.
    Vec2 GetRenderedValues();
    /// The box the ink of the letters drawn covers, ascenders, accents and descenders included, in
    /// the rectangle's local space: where a text really stands on what is behind it. Empty, at the
    /// rectangle's centre, when no letter is drawn.
    Rect GetInkRect();

    /// A caret before the character at `index` (characterCount() for the end); a negative index
    /// hides it. Input fields place and blink it.
    void SetCaret(int index, Color color, float width = DEFAULT_CARET_WIDTH);
    void HideCaret() { caretIndex_ = -1; }
    int caretIndex() const { return caretIndex_; }
    /// Where the caret before character `index` stands, in the rectangle's local space.
    Rect CaretRect(int index);
    /// The caret index nearest a point of the rectangle's local space.
    int CharacterIndexAt(Vec2 localPoint);

    void DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal,
                     const Rect& rect) override;

    /// Pixel size the glyphs of a text `pixels` high on screen are drawn at: exact up to 64, in
    /// coarser steps above, so that a text being scaled renders few sizes.
    static int GlyphPixelSize(float pixels);
    /// The same in steps of a quarter, for a text whose size changes from draw to draw.
    static int ChangingGlyphPixelSize(float pixels);

    /// Draws in a row at one size before a text that changed size has its glyphs made at that size.
    static constexpr int SIZE_HOLDS = 8;

private:
    struct Line {
        float width = 0.0f;    // without trailing blanks
        float baseline = 0.0f; // down from the top of the text
    };

    void EnsureLayout(float width);
    void Layout(float width);
    void Parse();
    float LayoutWidth() const;
    float BlockHeight() const;
    float BlockTop(const Rect& rect) const;
    float LineLeft(const Rect& rect, int line) const;
    Color CharacterColor(const RichTextCharacter& c) const;

    std::string text_;
    bool richText_ = true;
    int fontSize_ = 36;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    int maxVisible_ = ALL_CHARACTERS;
    bool gradientOn_ = false;
    VertexGradient gradient_{Color::White()};
    std::shared_ptr<FontMaterial> material_;
    int caretIndex_ = -1;
    Color caretColor_ = Color::Black();
    float caretWidth_ = DEFAULT_CARET_WIDTH;

    // Layout, rebuilt when the text or its style changes (or the width, when wrapping).
    bool dirty_ = true;
    float laidOutWidth_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineSkip_ = 0.0f;
    std::vector<RichTextCharacter> chars_;
    std::vector<Line> lines_;
    std::vector<Color> colorStack_; // reused while parsing

    // The size last drawn at, in screen pixels, and the draws since it last changed.
    float drawnPixels_ = 0.0f;
    int drawsAtSize_ = SIZE_HOLDS;
};

} // namespace engine
