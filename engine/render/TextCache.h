#pragma once
// Text drawn with SDL_ttf in DejaVu Sans (regular and bold). Fonts are opened from an in-memory
// copy of the font file and cached by pixel size; rendered texts are cached by (text, size, bold,
// wrap width, alignment) with a bounded least-recently-used list. Texts are rendered white and
// tinted when drawn, so a colour fade renders nothing new.

#include <cstddef>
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

class TextCache {
public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr size_t DEFAULT_CAPACITY = 256;
    static constexpr size_t FONT_CAPACITY = 24;
    /// Pixel sizes are kept within 1 and this.
    static constexpr int MAX_PIXEL_SIZE = 1024;

    explicit TextCache(SDL_Renderer* renderer, size_t capacity = DEFAULT_CAPACITY);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The rendered text, or null for an empty text or when the font is missing. `wrapWidth` in
    /// pixels, 0 to break lines only at '\n'; `align` places the lines of a wrapped text.
    const TextImage* Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);

    size_t size() const { return lru_.size(); }
    size_t capacity() const { return capacity_; }
    /// Texts rendered so far (cache misses).
    size_t renders() const { return renders_; }
    size_t openFonts() const { return fonts_.size(); }

private:
    struct Entry {
        std::string key;
        TextImage image;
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
    std::list<FontEntry> fonts_; // most recently used first
    std::vector<char> regularData_, boldData_;
    bool regularTried_ = false, boldTried_ = false;
    std::string key_;  // reused to look entries up without allocating
    std::string text_; // reused: SDL_ttf wants a terminated string
    size_t renders_ = 0;
};

} // namespace engine
