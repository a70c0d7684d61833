/*
 * Turns a string with simple tags into placed characters and draws them as textured glyphs, with
 * an optional outline, gradient and caret. Parse strips the tags into chars_, and Layout gives
 * every character a line and an x measured from that line's start. Setters only mark the layout
 * dirty; readers call EnsureLayout, which rebuilds it when the text or the wrapping width has
 * changed. Alignment is applied afterwards by BlockTop and LineLeft, so the stored positions do
 * not depend on it.
 */
#include "engine/ui/RichText.h"

#include "engine/render/RenderContext.h"
#include "engine/render/TextCache.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

namespace {

enum class Tag { None, Color, EndColor, Bold, EndBold };

// Longest tag looked for; a '<' without a '>' this close is a plain character.
constexpr size_t MAX_TAG_LENGTH = 32;

constexpr char32_t NO_BREAK_SPACE = 0xA0;

// Blanks have no ink, may hang past the wrapping width and do not count at the end of a line's
// width. The no-break space is among them, though Layout does not break after it.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == NO_BREAK_SPACE;
}

// Tag colours must start with '#'.
bool ParseHexColor(std::string_view v, Color& color) {
    if (v.empty() || v[0] != '#')
        return false;
    std::optional<Color> parsed = Color::TryFromHex(v);
    if (!parsed)
        return false;
    color = *parsed;
    return true;
}

// Lowers only the letters of `a`, and only ASCII ones, so `b` must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

// The tag opening at `open` ('<'), and the byte after its '>' in `next`; None when it is no tag
// this text knows.
Tag ReadTag(std::string_view text, size_t open, size_t& next, Color& color) {
    size_t close = text.find('>', open + 1);
    // The distance includes the '<', so at most 31 bytes fit between the brackets.
    if (close == std::string_view::npos || close - open > MAX_TAG_LENGTH)
        return Tag::None;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    std::string_view name = inside;
    std::string_view value;
    if (size_t eq = inside.find('='); eq != std::string_view::npos) {
        name = inside.substr(0, eq);
        value = inside.substr(eq + 1);
        // A quoted value reads like a bare one: <color="#FF0000"> equals <color=#FF0000>. The size
        // test stops a single quote mark from matching as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
    }
    Tag tag = Tag::None;
    if (EqualsNoCase(name, "color") && ParseHexColor(value, color))
        tag = Tag::Color;
    else if (value.empty() && inside.find('=') == std::string_view::npos) {
        // These tags take no value: <b=1>, and even <b=>, stay plain text.
        if (EqualsNoCase(name, "/color"))
            tag = Tag::EndColor;
        else if (EqualsNoCase(name, "b"))
            tag = Tag::Bold;
        else if (EqualsNoCase(name, "/b"))
            tag = Tag::EndBold;
    }
    // `next` is left alone when there is no tag, and the caller then reads the '<' as a character.
    if (tag != Tag::None)
        next = close + 1;
    return tag;
}

} // namespace

// Unlike other graphics, text starts black and lets presses through. Room is reserved so that
// short texts need not grow the vectors.
RichText::RichText() : material_(FontMaterial::Default()) {
    color_ = Color::Black();
    raycastTarget_ = false;
    chars_.reserve(64);
    lines_.reserve(4);
}

// Setting the same text again costs a comparison and keeps the layout. A real change is laid out
// at the next read or draw, so several setters in a row cost one layout.
void RichText::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    dirty_ = true;
}

void RichText::SetRichText(bool on) {
    if (on != richText_)
        dirty_ = true;
    richText_ = on;
}

void RichText::SetFontSize(int size) {
    if (size != fontSize_)
        dirty_ = true;
    fontSize_ = size;
}

void RichText::SetBold(bool bold) {
    if (bold != bold_)
        dirty_ = true;
    bold_ = bold;
}

void RichText::SetWrap(bool wrap) {
    if (wrap != wrap_)
        dirty_ = true;
    wrap_ = wrap;
}

// The layout stays valid, since the material is used only while drawing. Null goes back to the
// default material.
void RichText::SetFontSharedMaterial(std::shared_ptr<FontMaterial> material) {
    material_ = material != nullptr ? std::move(material) : FontMaterial::Default();
}

// A width of 0 stands for no wrapping, both here and in Layout.
float RichText::LayoutWidth() const {
    if (!wrap_)
        return 0.0f;
    RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->rect().width : 0.0f;
}

// Lays out at once, even when nothing is marked dirty.
void RichText::ForceMeshUpdate() {
    Layout(LayoutWidth());
}

int RichText::characterCount() {
    EnsureLayout(LayoutWidth());
    return static_cast<int>(chars_.size());
}

const std::vector<RichTextCharacter>& RichText::characters() {
    EnsureLayout(LayoutWidth());
    return chars_;
}

int RichText::lineCount() {
    EnsureLayout(LayoutWidth());
    return static_cast<int>(lines_.size());
}

// Without wrapping the width is forced to 0, so resizing the rectangle does not cause a new
// layout.
void RichText::EnsureLayout(float width) {
    if (!wrap_)
        width = 0.0f;
    if (dirty_ || width != laidOutWidth_)
        Layout(width);
}

// Tags leave no entry in chars_, so indices count shown characters: "<b>a</b>b" gives two, the
// first bold. Colours nest through a stack, and an end tag brings back the colour outside it; bold
// needs just a depth. With rich text off, every '<' is an ordinary character.
void RichText::Parse() {
    chars_.clear();
    colorStack_.clear();
    int boldDepth = 0;
    std::string_view text = text_;
    for (size_t i = 0; i < text.size();) {
        if (richText_ && text[i] == '<') {
            Color tagColor;
            size_t next = i;
            switch (ReadTag(text, i, next, tagColor)) {
            case Tag::Color:
                colorStack_.push_back(tagColor);
                i = next;
                continue;
            case Tag::EndColor:
                // An end tag without a start is still swallowed, but changes nothing.
                if (!colorStack_.empty())
                    colorStack_.pop_back();
                i = next;
                continue;
            case Tag::Bold:
                ++boldDepth;
                i = next;
                continue;
            case Tag::EndBold:
                // Stops at zero, or a stray end tag would cancel a later <b>.
                boldDepth = std::max(0, boldDepth - 1);
                i = next;
                continue;
            case Tag::None:
                break;
            }
        }
        RichTextCharacter c;
        // Decode moves `i` past the character, which is what advances the loop here.
        c.codepoint = Utf8::Decode(text, i);
        c.tagged = !colorStack_.empty();
        if (c.tagged)
            c.color = colorStack_.back();
        c.bold = bold_ || boldDepth > 0;
        chars_.push_back(c);
    }
}

// Places characters from left to right in one pass. When one passes the width, the word it belongs
// to is moved down from its first character. Positions here are in font units at the component's
// size, before any scaling to the screen.
void RichText::Layout(float width) {
    dirty_ = false;
    laidOutWidth_ = width;
    Parse();
    lines_.clear();
    FontMetrics& fonts = FontMetrics::Instance();
    // Clamped, because the size is a free integer and the metrics are asked for 1 to MAX_SIZE.
    const int size = std::clamp(fontSize_, 1, FontMetrics::MAX_SIZE);
    FontMetrics::Line metrics = fonts.LineOf(size, bold_);
    ascent_ = static_cast<float>(metrics.ascent);
    descent_ = static_cast<float>(metrics.descent);
    lineSkip_ = static_cast<float>(metrics.lineSkip);
    // Empty text has no lines, but the metrics above are already set, so a caret can still be
    // placed and given its height.
    if (chars_.empty())
        return;

    int line = 0;
    float x = 0.0f;
    size_t lineStart = 0;
    size_t lastBlank = SIZE_MAX; // last blank of the current line, where it may break
    char32_t previous = 0;
    bool previousBold = false;
    for (size_t i = 0; i < chars_.size(); ++i) {
        RichTextCharacter& c = chars_[i];
        // A newline stays in the list as the last character of its line, without width or ink, so
        // caret indices match the text. Resetting `previous` prevents kerning across the break.
        if (c.codepoint == '\n') {
            c.line = line;
            c.x = x;
            c.advance = 0.0f;
            c.ink = false;
            ++line;
            x = 0.0f;
            lineStart = i + 1;
            lastBlank = SIZE_MAX;
            previous = 0;
            continue;
        }
        FontMetrics::Glyph glyph = fonts.GlyphOf(c.codepoint, size, c.bold);
        float advance = static_cast<float>(glyph.advance);
        // Kerning applies between two characters of the same weight; a change to or from bold gets
        // none.
        float kern = previous != 0 && previousBold == c.bold
                         ? static_cast<float>(fonts.Kerning(previous, c.codepoint, size, c.bold))
                         : 0.0f;
        float at = x + kern;
        bool blank = IsBlank(c.codepoint);
        // A character that starts a line is placed even when it is wider than the line, so every
        // line takes at least one and the loop moves on.
        if (width > 0.0f && !blank && i > lineStart && at + advance > width) {
            // Blanks hang past the edge; the word that does not fit goes down, whole when it can.
            size_t breakAt = lastBlank != SIZE_MAX ? lastBlank + 1 : i;
            ++line;
            // Say every advance is 20, kerning is 0 and the width is 100, with "aaa bbb". The
            // second b would end at 120, so the break is at index 4, whose x is 80. The first b
            // moves to 0 on the new line and the second is placed at 100 - 80 = 20.
            if (breakAt < i) {
                float shift = chars_[breakAt].x;
                for (size_t k = breakAt; k < i; ++k) {
                    chars_[k].x -= shift;
                    chars_[k].line = line;
                }
                at -= shift;
            } else {
                // Nothing placed so far has to move: the character follows a blank directly, or
                // the line had no place to break. It starts the new line itself, without its
                // kerning.
                at = 0.0f;
            }
            lineStart = breakAt;
            lastBlank = SIZE_MAX;
        }
        c.x = at;
        c.advance = advance;
        c.ink = glyph.ink && !blank;
        c.line = line;
        x = at + advance;
        // A no-break space draws as a space but holds its neighbours on one line.
        if (blank && c.codepoint != NO_BREAK_SPACE)
            lastBlank = i;
        previous = c.codepoint;
        previousBold = c.bold;
    }

    // One more than the last line index, so a text ending in a newline has an empty last line.
    lines_.resize(static_cast<size_t>(line) + 1);
    for (size_t n = 0; n < lines_.size(); ++n)
        lines_[n].baseline = ascent_ + lineSkip_ * static_cast<float>(n);
    // The width reaches to the end of the last visible character. Blanks between words are counted
    // through the x of what follows them, and trailing ones are left out, so centred and
    // right-aligned lines are not pushed aside.
    for (const RichTextCharacter& c : chars_)
        if (!IsBlank(c.codepoint))
            lines_[static_cast<size_t>(c.line)].width =
                std::max(lines_[static_cast<size_t>(c.line)].width, c.x + c.advance);
}

// Measured from the top of the first line to the bottom of the last; descent_ is an offset from
// the baseline, negative when below it. Three lines with ascent 20, descent -5 and skip 30 give 60
// + 20 + 5 = 85. Empty text counts as one line.
float RichText::BlockHeight() const {
    size_t lines = std::max<size_t>(lines_.size(), 1);
    return lineSkip_ * static_cast<float>(lines - 1) + ascent_ - descent_;
}

// The alignment value holds a row and a column: value / 3 is top, middle or bottom, and value % 3
// is left, centre or right. Value 5 is therefore middle right. A middle block taller than the
// rectangle sticks out equally above and below.
float RichText::BlockTop(const Rect& rect) const {
    int row = static_cast<int>(alignment_) / 3;
    float h = BlockHeight();
    return row == 0 ? rect.yMax() : row == 1 ? rect.center().y + h * 0.5f : rect.yMin() + h;
}

// A line that does not exist counts as zero wide. CaretRect needs this for empty text, which has
// no lines.
float RichText::LineLeft(const Rect& rect, int line) const {
    int column = static_cast<int>(alignment_) % 3;
    float w = line >= 0 && static_cast<size_t>(line) < lines_.size() ? lines_[static_cast<size_t>(line)].width
                                                                     : 0.0f;
    return column == 0 ? rect.xMin() : column == 1 ? rect.center().x - w * 0.5f : rect.xMax() - w;
}

// With wrapping on, this is the size at the present rectangle's width, not the size the text would
// take unwrapped. Empty text gives zero height, although BlockHeight alone would give one line.
Vec2 RichText::GetPreferredValues() {
    EnsureLayout(LayoutWidth());
    if (chars_.empty())
        return {0.0f, 0.0f};
    float w = 0.0f;
    for (const Line& l : lines_)
        w = std::max(w, l.width);
    return {w, BlockHeight()};
}

Vec2 RichText::GetRenderedValues() {
    EnsureLayout(LayoutWidth());
    // A frame at the origin is enough, since only differences are returned. It is at least as wide
    // as the longest line, so that lines keep their offsets from one another under any alignment.
    Rect frame{0.0f, 0.0f, std::max(laidOutWidth_, GetPreferredValues().x), 0.0f};
    float top = BlockTop(frame);
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    bool any = false;
    size_t shown = std::min(chars_.size(), static_cast<size_t>(maxVisible_));
    for (size_t i = 0; i < shown; ++i) {
        const RichTextCharacter& c = chars_[i];
        if (!c.ink)
            continue;
        float x0 = LineLeft(frame, c.line) + c.x;
        float baseline = top - lines_[static_cast<size_t>(c.line)].baseline;
        // The height comes from the font's ascent and descent, not from the shape of the letter,
        // so "a" and "A" give the same height.
        float y0 = baseline + descent_;
        float y1 = baseline + ascent_;
        if (!any) {
            minX = x0;
            maxX = x0 + c.advance;
            minY = y0;
            maxY = y1;
            any = true;
        } else {
            minX = std::min(minX, x0);
            maxX = std::max(maxX, x0 + c.advance);
            minY = std::min(minY, y0);
            maxY = std::max(maxY, y1);
        }
    }
    // A marker value, so a caller can tell that no ink was shown.
    if (!any)
        return {NOTHING_RENDERED, NOTHING_RENDERED};
    return {maxX - minX, maxY - minY};
}

// Uses the box of each glyph, so unlike GetRenderedValues the result hugs the letters, and it lies
// in the rectangle's own local space.
Rect RichText::GetInkRect() {
    RectTransform* rt = rectTransform();
    const Rect rect = rt != nullptr ? rt->rect() : Rect{};
    EnsureLayout(wrap_ ? rect.width : 0.0f);
    FontMetrics& fonts = FontMetrics::Instance();
    const int size = std::clamp(fontSize_, 1, FontMetrics::MAX_SIZE);
    const float top = BlockTop(rect);
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    bool any = false;
    const size_t shown = std::min(chars_.size(), static_cast<size_t>(maxVisible_));
    for (size_t i = 0; i < shown; ++i) {
        const RichTextCharacter& c = chars_[i];
        if (!c.ink)
            continue;
        const FontMetrics::Glyph g = fonts.GlyphOf(c.codepoint, size, c.bold);
        const float pen = LineLeft(rect, c.line) + c.x;
        const float baseline = top - lines_[static_cast<size_t>(c.line)].baseline;
        const float x0 = pen + static_cast<float>(g.minX);
        const float x1 = pen + static_cast<float>(g.maxX);
        const float y0 = baseline + static_cast<float>(g.minY);
        const float y1 = baseline + static_cast<float>(g.maxY);
        // The first inked glyph sets the bounds; starting from the zeros would pull them to the
        // origin.
        minX = any ? std::min(minX, x0) : x0;
        maxX = any ? std::max(maxX, x1) : x1;
        minY = any ? std::min(minY, y0) : y0;
        maxY = any ? std::max(maxY, y1) : y1;
        any = true;
    }
    // With no ink the result is an empty rectangle at the centre, which still gives callers a
    // usable position.
    if (!any)
        return {rect.center().x, rect.center().y, 0.0f, 0.0f};
    return {minX, minY, maxX - minX, maxY - minY};
}

// Leaves the layout alone, so it is cheap to call every frame. A negative index is not drawn.
void RichText::SetCaret(int index, Color color, float width) {
    caretIndex_ = index;
    caretColor_ = color;
    caretWidth_ = width;
}

// The caret stands at the left edge of the character at `index`. Any index outside the text,
// negative ones included, puts it after the last character.
Rect RichText::CaretRect(int index) {
    RectTransform* rt = rectTransform();
    Rect rect = rt != nullptr ? rt->rect() : Rect{};
    EnsureLayout(wrap_ ? rect.width : 0.0f);
    int line = 0;
    float x = 0.0f;
    size_t count = chars_.size();
    if (index >= 0 && static_cast<size_t>(index) < count) {
        line = chars_[static_cast<size_t>(index)].line;
        x = chars_[static_cast<size_t>(index)].x;
    } else if (count > 0) {
        const RichTextCharacter& last = chars_.back();
        // After a final newline the caret belongs at the start of the next line, not beside the
        // newline.
        if (last.codepoint == '\n') {
            line = last.line + 1;
        } else {
            line = last.line;
            x = last.x + last.advance;
        }
    }
    float top = BlockTop(rect);
    // Worked out from the line number and not read from lines_, which is empty for empty text.
    float baseline = top - (ascent_ + lineSkip_ * static_cast<float>(line));
    float left = LineLeft(rect, line) + x;
    // Centred on the edge between two characters: width 2 at x 50 covers 49 to 51.
    return {left - caretWidth_ * 0.5f, baseline + descent_, caretWidth_, ascent_ - descent_};
}

// Finds the line from the height, then the character from x. Points above or below the text go to
// the first or last line.
int RichText::CharacterIndexAt(Vec2 localPoint) {
    RectTransform* rt = rectTransform();
    Rect rect = rt != nullptr ? rt->rect() : Rect{};
    EnsureLayout(wrap_ ? rect.width : 0.0f);
    if (chars_.empty())
        return 0;
    float top = BlockTop(rect);
    int lines = static_cast<int>(lines_.size());
    int line = lineSkip_ > 0.0f ? static_cast<int>(std::floor((top - localPoint.y) / lineSkip_)) : 0;
    line = std::clamp(line, 0, lines - 1);
    float left = LineLeft(rect, line);
    int end = static_cast<int>(chars_.size());
    for (int i = 0; i < static_cast<int>(chars_.size()); ++i) {
        const RichTextCharacter& c = chars_[static_cast<size_t>(i)];
        if (c.line < line)
            continue;
        // The point lies past the characters of its line. A newline's own index keeps the caret on
        // that line; after a wrapped line the result is the first character of the next one.
        if (c.line > line || c.codepoint == '\n')
            return i;
        // The middle of a character decides the side: left of it the caret goes before the
        // character, otherwise the search goes on.
        if (localPoint.x < left + c.x + c.advance * 0.5f)
            return i;
    }
    return end;
}

// Larger sizes are rounded to coarser steps, which limits how many versions of a glyph are made:
// 50 stays 50, 70 becomes 72 and 130 becomes 128. The last clamp holds the rounded value within
// the cache's limit.
int RichText::GlyphPixelSize(float pixels) {
    int p = static_cast<int>(
        std::lround(std::clamp(pixels, 1.0f, static_cast<float>(TextCache::MAX_PIXEL_SIZE))));
    int step = p <= 64 ? 1 : p <= 128 ? 4 : p <= 256 ? 8 : 16;
    p = (p + step / 2) / step * step;
    return std::clamp(p, 1, TextCache::MAX_PIXEL_SIZE);
}

// Rounds to a power of 1.25 first, so sizes a quarter apart share glyphs: 30 gives 1.25^15, about
// 28.4, so 28, and 33 gives 1.25^16, about 35.5, so 36. The maximum with 1 keeps the logarithm
// from going below zero.
int RichText::ChangingGlyphPixelSize(float pixels) {
    const float step = std::round(std::log(std::max(pixels, 1.0f)) / std::log(1.25f));
    return GlyphPixelSize(std::pow(1.25f, step));
}

// A tag replaces the colour but not the fade: a tag with alpha 1 in a text with alpha 0.5 is drawn
// at 0.5.
Color RichText::CharacterColor(const RichTextCharacter& c) const {
    if (!c.tagged)
        return color_;
    return {c.color.r, c.color.g, c.color.b, c.color.a * color_.a};
}

// Chooses a glyph size for the scale on screen, then draws outlines, faces and the caret in that
// order, so later ones lie on top. It also updates the record of the last drawn size, so the
// result depends on earlier draws.
void RichText::DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal,
                           const Rect& rect) {
    if (fontSize_ <= 0)
        return;
    // Screen pixels per local unit, measured along the local y axis (the direction of the glyphs' height).
    float scale = std::sqrt(screenFromLocal.c * screenFromLocal.c + screenFromLocal.d * screenFromLocal.d);
    // A text squeezed to nothing has no height to draw, and the scale is a divisor further down.
    if (scale <= 1e-6f)
        return;
    EnsureLayout(wrap_ ? rect.width : 0.0f);
    // A text whose size changes from draw to draw (popping in, pulsing) takes its glyphs from
    // coarse steps, drawn scaled: rendering each letter anew at every size it passes costs more
    // than the frame. Once its size holds, the glyphs are made at the size shown.
    const float pixels = static_cast<float>(fontSize_) * scale;
    // A change of more than half a percent since the last draw restarts the count; at 40 pixels
    // that is 0.2. With no earlier size the text counts as holding already, so a still text is
    // sharp from its first draw.
    if (std::fabs(pixels - drawnPixels_) > pixels * 0.005f)
        drawsAtSize_ = drawnPixels_ > 0.0f ? 0 : SIZE_HOLDS;
    else if (drawsAtSize_ < SIZE_HOLDS)
        ++drawsAtSize_;
    drawnPixels_ = pixels;
    const int pixelSize =
        drawsAtSize_ >= SIZE_HOLDS ? GlyphPixelSize(pixels) : ChangingGlyphPixelSize(pixels);
    // For font size 40 at scale 0.5 the glyphs are made at 20 pixels, and each glyph pixel covers
    // 2 local units.
    const float k =
        static_cast<float>(fontSize_) / static_cast<float>(pixelSize); // local units per glyph pixel
    const float top = BlockTop(rect);
    const size_t shown = std::min(chars_.size(), static_cast<size_t>(maxVisible_));
    // Upright at a size that holds, each glyph is copied pixel for pixel, its pen position and
    // baseline on whole pixels: drawn at the few hundredths it differs from the size shown, a
    // glyph would lose a column or a row of its strokes here and there (an "o" turned "c").
    const bool upright = screenFromLocal.b == 0.0f && screenFromLocal.c == 0.0f && screenFromLocal.a > 0.0f &&
                         screenFromLocal.d > 0.0f &&
                         std::fabs(screenFromLocal.a - screenFromLocal.d) <= screenFromLocal.d * 1e-3f;
    const bool pixelExact = upright && drawsAtSize_ >= SIZE_HOLDS;

    // A glyph's left and top are offsets from the pen and the baseline to its upper-left corner.
    // The exact path rounds the mapped pen and adds whole glyph pixels on screen; the other sizes
    // the box in local units through k and maps its corners, which carries rotation and uneven
    // scale.
    auto quadOf = [&](const RichTextCharacter& c, const GlyphImage& g) {
        if (pixelExact) {
            const Vec3 pen = screenFromLocal.Apply(
                {LineLeft(rect, c.line) + c.x, top - lines_[static_cast<size_t>(c.line)].baseline});
            const float x0 = std::round(pen.x) + static_cast<float>(g.left);
            const float y1 = std::round(pen.y) + static_cast<float>(g.top);
            const float x1 = x0 + static_cast<float>(g.width);
            const float y0 = y1 - static_cast<float>(g.height);
            return Quad{{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}};
        }
        float x0 = LineLeft(rect, c.line) + c.x + static_cast<float>(g.left) * k;
        float y1 = top - lines_[static_cast<size_t>(c.line)].baseline + static_cast<float>(g.top) * k;
        float x1 = x0 + static_cast<float>(g.width) * k;
        float y0 = y1 - static_cast<float>(g.height) * k;
        Quad q;
        q.p[0] = screenFromLocal.Apply({x0, y0}).xy();
        q.p[1] = screenFromLocal.Apply({x0, y1}).xy();
        q.p[2] = screenFromLocal.Apply({x1, y1}).xy();
        q.p[3] = screenFromLocal.Apply({x1, y0}).xy();
        return q;
    };

    // Skips the letters but not the caret, which has its own colour and must show in an empty
    // field.
    if (color_.a > 0.0f && shown > 0) {
        // Outlines first, so that no letter's outline covers its neighbour's face.
        float outlineWidth = material_ != nullptr ? material_->outlineWidth() : 0.0f;
        Color outlineColor = material_ != nullptr ? material_->outlineColor() : Color::Black();
        if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
            // Converts the width from local units to glyph pixels: 3 units with k 0.5 make 6. A
            // thin outline is kept at one pixel so that it does not vanish at small sizes.
            int outline =
                std::clamp(static_cast<int>(std::lround(outlineWidth / k)), 1, TextCache::MAX_OUTLINE);
            for (size_t i = 0; i < shown; ++i) {
                const RichTextCharacter& c = chars_[i];
                if (!c.ink)
                    continue;
                const GlyphImage* g = context.texts().Glyph(c.codepoint, pixelSize, c.bold, outline);
                if (g == nullptr)
                    continue;
                // The outline fades together with its letter, tagged or not.
                Color tint = outlineColor.WithAlpha(outlineColor.a * CharacterColor(c).a);
                context.DrawTexture(g->texture, quadOf(c, *g), tint);
            }
        }
        for (size_t i = 0; i < shown; ++i) {
            const RichTextCharacter& c = chars_[i];
            if (!c.ink)
                continue;
            const GlyphImage* g = context.texts().Glyph(c.codepoint, pixelSize, c.bold, 0);
            if (g == nullptr)
                continue;
            Color base = CharacterColor(c);
            // Without a gradient a single tint is enough. With one, the gradient's colours
            // multiply the letter's own, alpha included, and run across each glyph separately, not
            // across the whole line.
            if (!gradientOn_) {
                context.DrawTexture(g->texture, quadOf(c, *g), base);
                continue;
            }
            auto times = [&](Color g2) {
                return Color{base.r * g2.r, base.g * g2.g, base.b * g2.b, base.a * g2.a};
            };
            // Corner order of a quad: lower left, upper left, upper right, lower right.
            const Color corners[4] = {times(gradient_.bottomLeft), times(gradient_.topLeft),
                                      times(gradient_.topRight), times(gradient_.bottomRight)};
            context.DrawTextureGradient(g->texture, quadOf(c, *g), corners);
        }
    }

    if (caretIndex_ >= 0 && caretColor_.a > 0.0f) {
        Rect r = CaretRect(caretIndex_);
        // At least a pixel wide on screen, or a small canvas would lose it.
        float minimum = 1.0f / scale;
        // Widened by half on both sides so that it stays centred: at scale 0.25 a pixel is 4
        // units, so a caret 2 wide starts 1 further left.
        if (r.width < minimum) {
            r.x -= (minimum - r.width) * 0.5f;
            r.width = minimum;
        }
        Quad q;
        q.p[0] = screenFromLocal.Apply({r.xMin(), r.yMin()}).xy();
        q.p[1] = screenFromLocal.Apply({r.xMin(), r.yMax()}).xy();
        q.p[2] = screenFromLocal.Apply({r.xMax(), r.yMax()}).xy();
        q.p[3] = screenFromLocal.Apply({r.xMax(), r.yMin()}).xy();
        context.FillQuad(q, caretColor_);
    }
}

} // namespace engine
