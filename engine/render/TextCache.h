#pragma once
// Text drawn with SDL_ttf in DejaVu Sans (regular and bold). Fonts are opened from an in-memory
// copy of the font file and cached by pixel size; rendered texts are cached by (text, size, bold,
// wrap width, alignment) with a bounded least-recently-used list. Texts are rendered white and
// tinted when drawn, so a colour fade renders nothing new. Single characters (glyphs) are cached
// the same way, for texts that colour, hide or outline each character on its own.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

/// One character rendered white. The image spans the font's whole line height: its left edge lies
/// `left` pixels right of the pen position (negative for a glyph reaching back), its top edge `top`
/// pixels above the baseline.
struct GlyphImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

class TextCache {
public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr size_t DEFAULT_CAPACITY = 256;
    static constexpr size_t FONT_CAPACITY = 24;
    /// Pixel sizes are kept within 1 and this.
    static constexpr int MAX_PIXEL_SIZE = 1024;
    static constexpr size_t GLYPH_CAPACITY = 2048;
    /// Outlines are kept within 0 and this many pixels.
    static constexpr int MAX_OUTLINE = 63;

    explicit TextCache(SDL_Renderer* renderer, size_t capacity = DEFAULT_CAPACITY);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The rendered text, or null for an empty text or when the font is missing. `wrapWidth` in
    /// pixels, 0 to break lines only at '\n'; `align` places the lines of a wrapped text.
    const TextImage* Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);

    /// One character; with an outline of n pixels, the glyph grown by n pixels all round (drawn under
    /// the plain glyph it outlines). Null for a character without ink (a space) or a missing font.
    const GlyphImage* Glyph(char32_t codepoint, int pixelSize, bool bold, int outline);

    size_t size() const { return lru_.size(); }
    size_t glyphCount() const { return glyphs_.size(); }
    /// Glyphs rendered so far (cache misses).
    size_t glyphRenders() const { return glyphRenders_; }
    size_t capacity() const { return capacity_; }
    /// Texts rendered so far (cache misses).
    size_t renders() const { return renders_; }
    size_t openFonts() const { return fonts_.size(); }

private:
    struct Entry {
        std::string key;
        TextImage image;
    };
    struct GlyphEntry {
        uint64_t key;
        GlyphImage image;
    };
    struct FontEntry {
        int size;
        bool bold;
        TTF_Font* font;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    const std::vector<char>* FontData(bool bold);

    SDL_Renderer* renderer_;
    size_t capacity_;
    std::list<Entry> lru_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::list<GlyphEntry> glyphs_; // most recently used first
    std::unordered_map<uint64_t, std::list<GlyphEntry>::iterator> glyphIndex_;
    std::list<FontEntry> fonts_; // most recently used first
    std::vector<char> regularData_, boldData_;
    bool regularTried_ = false, boldTried_ = false;
    std::string key_;  // reused to look entries up without allocating
    std::string text_; // reused: SDL_ttf wants a terminated string
    size_t renders_ = 0;
    size_t glyphRenders_ = 0;
};

} // namespace engine
