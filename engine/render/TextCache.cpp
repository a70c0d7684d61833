/*
 * Turns strings and single characters into SDL textures and keeps them in recency lists, each
 * paired with a hash index of list iterators. Get and Glyph take the same path: clamp the request,
 * build a key, and on a hit move the entry to the front; on a miss they take a font from Font,
 * render, evict the back entry if the list is full and insert at the front. Font opens from bytes
 * that FontData reads once per weight. Returned pointers point into the lists, so they hold only
 * until a later call evicts that entry or the cache is destroyed.
 */
#include "engine/render/TextCache.h"

#include "engine/core/Log.h"
#include "engine/render/SoftwareQuads.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
constexpr const char* TAG = "Renderer";
}

// At least one entry is allowed, because the eviction in Get reads lru_.back(), which needs a
// non-empty list once the size reaches the capacity.
TextCache::TextCache(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), capacity_(std::max<size_t>(1, capacity)) {
    key_.reserve(128);
    text_.reserve(128);
}

TextCache::~TextCache() {
    for (Entry& e : lru_)
        if (e.image.texture != nullptr)
            SDL_DestroyTexture(e.image.texture);
    for (GlyphEntry& g : glyphs_)
        if (g.image.texture != nullptr)
            SDL_DestroyTexture(g.image.texture);
    // Fonts close here, before the members are destroyed, since the open fonts still read from
    // regularData_ and boldData_.
    for (FontEntry& f : fonts_)
        TTF_CloseFont(f.font);
}

const std::vector<char>* TextCache::FontData(bool bold) {
    std::vector<char>& data = bold ? boldData_ : regularData_;
    bool& tried = bold ? boldTried_ : regularTried_;
    if (!tried) {
        // Set before the read, so a missing file is logged once and not opened again for every
        // text.
        tried = true;
        const char* file = bold ? BOLD_FONT : REGULAR_FONT;
        std::ifstream in(file, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data.empty())
            Log::Error(TAG, std::string("font ") + file + " cannot be read; texts are not drawn");
    }
    return data.empty() ? nullptr : &data;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->size == pixelSize && it->bold == bold) {
            // Splicing relinks the node without copying it, which leaves the font handle
            // untouched.
            fonts_.splice(fonts_.begin(), fonts_, it);
            return it->font;
        }
    }
    const std::vector<char>* data = FontData(bold);
    if (data == nullptr)
        return nullptr;
    // SDL does not copy these bytes: the vector must stay unchanged for as long as the font is
    // open. The 1 passed below hands the stream to SDL_ttf, which closes it with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font == nullptr) {
        Log::Error(TAG, std::string("cannot open the font at size ") + std::to_string(pixelSize) + ": " +
                            TTF_GetError());
        return nullptr;
    }
    // Room is made only after the new font has opened, so a failed open costs no cached one.
    // Textures already rendered do not depend on their font.
    if (fonts_.size() >= FONT_CAPACITY) {
        TTF_CloseFont(fonts_.back().font);
        fonts_.pop_back();
    }
    fonts_.push_front({pixelSize, bold, font});
    return font;
}

const TextImage* TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                TextAlign align) {
    if (text.empty())
        return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    wrapWidth = std::max(0, wrapWidth);
    key_.clear();
    key_.append(text);
    // Ends the text within the key. Without it "A1" at size 2 and "A" at size 12, both regular,
    // unwrapped and left-aligned, would give the same key "A12r00".
    key_.push_back('\0');
    key_.append(std::to_string(pixelSize));
    key_.push_back(bold ? 'b' : 'r');
    key_.append(std::to_string(wrapWidth));
    key_.push_back(static_cast<char>('0' + static_cast<int>(align)));

    auto found = index_.find(key_);
    if (found != index_.end()) {
        // The iterator stored in index_ stays valid through the splice, so the index needs no
        // update.
        lru_.splice(lru_.begin(), lru_, found->second);
        const TextImage& image = found->second->image;
        return image.texture != nullptr ? &image : nullptr;
    }

    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr)
        return nullptr;
    // Alignment is state of the font, which texts of other alignments share, so it is set before
    // each render.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    text_.assign(text);
    ++renders_;
    // A text SDL_ttf cannot render (blanks only) is cached as an empty image, so it is not retried
    // every frame.
    TextImage image;
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font, text_.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth))) {
        image.texture = SoftwareQuads::Texture(renderer_, surface);
        image.width = surface->w;
        image.height = surface->h;
        SDL_FreeSurface(surface);
        if (image.texture == nullptr) {
            Log::Error(TAG, std::string("cannot make a text texture: ") + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
        }
    }

    if (lru_.size() >= capacity_) {
        if (lru_.back().image.texture != nullptr)
            SDL_DestroyTexture(lru_.back().image.texture);
        // The index entry goes first, as its key is read from the list node that is then popped.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    lru_.push_front({key_, image});
    index_.emplace(key_, lru_.begin());
    return image.texture != nullptr ? &lru_.front().image : nullptr;
}

const GlyphImage* TextCache::Glyph(char32_t codepoint, int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    outline = std::clamp(outline, 0, MAX_OUTLINE);
    // Packs the request into separate bit ranges: codepoint in bits 0-20, size from 21, outline
    // from 32, bold at 40. 'A' (65) at size 16, regular, gives 65 + 16 * 2^21 = 33554497. The size
    // has 11 bits, so a MAX_PIXEL_SIZE above 2047 would run into the outline.
    uint64_t key = static_cast<uint64_t>(codepoint & 0x1FFFFF) | static_cast<uint64_t>(pixelSize) << 21 |
                   static_cast<uint64_t>(outline) << 32 | (bold ? uint64_t{1} << 40 : 0);
    auto found = glyphIndex_.find(key);
    if (found != glyphIndex_.end()) {
        glyphs_.splice(glyphs_.begin(), glyphs_, found->second);
        const GlyphImage& image = found->second->image;
        return image.texture != nullptr ? &image : nullptr;
    }

    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr)
        return nullptr;
    // Characters without ink are cached as empty images, so they are not asked again every frame.
    GlyphImage image;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    bool ink = TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0 &&
               (maxX > minX || maxY > minY);
    if (ink) {
        // SDL_ttf puts the pen at the image's left edge, or further right by the glyph's reach
        // back, and the baseline at the ascent; an outline grows the image by its width on all sides.
        int ascent = TTF_FontAscent(font);
        // Set after the ascent is read, so the outline's width enters `top` just once, below.
        if (outline > 0)
            TTF_SetFontOutline(font, outline);
        ++glyphRenders_;
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
        // Get and other glyphs share this font, and would come out outlined if this were left on.
        if (outline > 0)
            TTF_SetFontOutline(font, 0);
        if (surface != nullptr) {
            image.texture = SoftwareQuads::Texture(renderer_, surface);
            image.width = surface->w;
            image.height = surface->h;
            // With minX -2 and outline 3, left is -5; with minX 4 and no outline it is 0, as the
            // gap is already in the image.
            image.left = std::min(0, minX) - outline;
            image.top = ascent + outline;
            SDL_FreeSurface(surface);
            if (image.texture == nullptr) {
                Log::Error(TAG, std::string("cannot make a glyph texture: ") + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
            }
        }
    }

    if (glyphs_.size() >= GLYPH_CAPACITY) {
        if (glyphs_.back().image.texture != nullptr)
            SDL_DestroyTexture(glyphs_.back().image.texture);
        glyphIndex_.erase(glyphs_.back().key);
        glyphs_.pop_back();
    }
    // Stored even when the texture is null, so later requests hit the entry and return null
    // without rendering.
    glyphs_.push_front({key, image});
    glyphIndex_.emplace(key, glyphs_.begin());
    return image.texture != nullptr ? &glyphs_.front().image : nullptr;
}

} // namespace engine
