#pragma once
// Sizes of characters in the interface fonts (DejaVu Sans and Sans Bold, the fonts the renderer
// draws with), for laying texts out in canvas units without a renderer: a font is opened at the
// text's size in canvas units, one pixel per unit. One per engine; fonts are cached by size.

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlSubsystem;

class FontMetrics {
public:
    static constexpr size_t FONT_CAPACITY = 16;
    /// Sizes are kept within 1 and this.
    static constexpr int MAX_SIZE = 1024;

    struct Line {
        int ascent = 0;   // baseline to the top of the tallest glyph, up
        int descent = 0;  // baseline to the bottom of the lowest glyph, negative
        int lineSkip = 0; // baseline to baseline
    };
    struct Glyph {
        int advance = 0;
        bool ink = false; // false for spaces and characters that draw nothing
        /// The box of its ink from the pen position on the baseline, y up.
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };

    FontMetrics();
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    /// The current engine's.
    static FontMetrics& Instance();

    /// False when the font file cannot be read (the metrics are then all zero; logged once).
    bool Available(bool bold);
    Line LineOf(int size, bool bold);
    Glyph GlyphOf(char32_t codepoint, int size, bool bold);
    /// Extra advance between two characters (negative draws them closer).
    int Kerning(char32_t previous, char32_t codepoint, int size, bool bold);

private:
    struct FontEntry {
        int size;
        bool bold;
        TTF_Font* font;
    };

    TTF_Font* Font(int size, bool bold);
    const std::vector<char>* FontData(bool bold);

    std::unique_ptr<SdlSubsystem> library_;
    bool libraryTried_ = false;
    std::list<FontEntry> fonts_; // most recently used first
    std::vector<char> regularData_, boldData_;
    bool regularTried_ = false, boldTried_ = false;
};

} // namespace engine
