/*
 * Measures text through SDL_ttf along one path: LineOf, GlyphOf and Kerning each fetch a font from
 * Font, which starts the library and loads the file on first need and keeps opened fonts in a
 * most-recently-used list. When no font can be had they return zeros, so callers get empty sizes,
 * not an error. The file bytes must outlive the fonts, which read from them.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SdlSubsystem.h"
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
constexpr const char* TAG = "FontMetrics";
}

FontMetrics::FontMetrics() = default;

// The fonts are closed in the body, while the library and the file bytes are still alive; members
// are destroyed only afterwards.
FontMetrics::~FontMetrics() {
    for (FontEntry& f : fonts_)
        TTF_CloseFont(f.font);
}

FontMetrics& FontMetrics::Instance() {
    return Engine::Current().Local<FontMetrics>();
}

const std::vector<char>* FontMetrics::FontData(bool bold) {
    std::vector<char>& data = bold ? boldData_ : regularData_;
    bool& tried = bold ? boldTried_ : regularTried_;
    if (!tried) {
        // Set before reading, so a missing file is tried and logged once per weight, not on each
        // measurement.
        tried = true;
        const char* file = bold ? TextCache::BOLD_FONT : TextCache::REGULAR_FONT;
        std::ifstream in(file, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data.empty())
            Log::Error(TAG, std::string("font ") + file + " cannot be read; texts measure nothing");
    }
    return data.empty() ? nullptr : &data;
}

TTF_Font* FontMetrics::Font(int size, bool bold) {
    // Clamped before the lookup, so sizes 0 and 1 share one entry, as do 1024 and 5000.
    size = std::clamp(size, 1, MAX_SIZE);
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->size == size && it->bold == bold) {
            fonts_.splice(fonts_.begin(), fonts_, it);
            return it->font;
        }
    }
    if (!libraryTried_) {
        libraryTried_ = true;
        try {
            library_ = std::make_unique<SdlSubsystem>(SdlSubsystem::Kind::Fonts);
        } catch (const std::exception& e) {
            Log::Error(TAG, std::string("cannot start the font library: ") + e.what());
        }
    }
    if (library_ == nullptr)
        return nullptr;
    const std::vector<char>* data = FontData(bold);
    if (data == nullptr)
        return nullptr;
    // The stream reads the bytes in place, so they must stay unchanged while the font is open. The
    // 1 passed below hands the stream to the font library, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (font == nullptr) {
        Log::Error(TAG, "cannot open the font at size " + std::to_string(size) + ": " + TTF_GetError());
        return nullptr;
    }
    // At 16 open fonts the least recently used one is closed, so a pointer from Font must not be
    // kept across later calls.
    if (fonts_.size() >= FONT_CAPACITY) {
        TTF_CloseFont(fonts_.back().font);
        fonts_.pop_back();
    }
    fonts_.push_front({size, bold, font});
    return font;
}

bool FontMetrics::Available(bool bold) {
    return Font(36, bold) != nullptr;
}

FontMetrics::Line FontMetrics::LineOf(int size, bool bold) {
    Line line;
    if (TTF_Font* font = Font(size, bold)) {
        line.ascent = TTF_FontAscent(font);
        line.descent = TTF_FontDescent(font);
        line.lineSkip = TTF_FontLineSkip(font);
    }
    return line;
}

FontMetrics::Glyph FontMetrics::GlyphOf(char32_t codepoint, int size, bool bold) {
    Glyph glyph;
    TTF_Font* font = Font(size, bold);
    if (font == nullptr)
        return glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return glyph;
    glyph.advance = advance;
    // A space has an advance but an empty box, so ink stays false.
    glyph.ink = maxX > minX || maxY > minY;
    glyph.minX = minX;
    glyph.maxX = maxX;
    glyph.minY = minY;
    glyph.maxY = maxY;
    return glyph;
}

int FontMetrics::Kerning(char32_t previous, char32_t codepoint, int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    if (font == nullptr)
        return 0;
    return TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
}

} // namespace engine
