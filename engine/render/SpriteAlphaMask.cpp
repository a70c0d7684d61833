/*
 * Answers how opaque a sprite is at a point, and how large it is, from a cached, shrunken copy of
 * its alpha channel. Both queries go through Find, which decodes a sprite on its first request and
 * returns the stored entry afterwards. Failures are stored as well, so a bad path costs one decode
 * attempt and one log line until Clear is called.
 */
#include "engine/render/SpriteAlphaMask.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr const char* TAG = "SpriteAlphaMask";

bool IsSvg(const std::string& name) {
    return name.size() >= 4 && SDL_strcasecmp(name.c_str() + name.size() - 4, ".svg") == 0;
}
} // namespace

SpriteAlphaMask& SpriteAlphaMask::Instance() {
    static SpriteAlphaMask instance;
    return instance;
}

const SpriteAlphaMask::Mask& SpriteAlphaMask::Find(const std::string& path) {
    if (auto it = masks_.find(path); it != masks_.end())
        return it->second;
    // The entry goes in marked missing before any work, so each early return below leaves a
    // remembered failure. Only the last step clears the mark.
    Mask& mask = masks_[path];
    mask.missing = true;
    auto file = Resources::ResolveSprite(path);
    if (!file) {
        Log::Warning(TAG, "sprite \"" + path + "\" not found; its whole rectangle catches touches");
        return mask;
    }
    const std::string name = file->string();
    SDL_Surface* loaded = IMG_Load(name.c_str());
    if (loaded != nullptr && IsSvg(name)) {
        // Rasterised again at a bounded size: the alpha of a large picture needs no full copy.
        const int longer = std::max(loaded->w, loaded->h);
        if (longer > MAX_SIDE) {
            const int width = std::max(1, loaded->w * MAX_SIDE / longer);
            // Taken before the surface is replaced by the smaller one, as NaturalSize must report
            // the full size. A height of 0 in the sized load keeps the picture's proportions: 512
            // by 1024 is loaded 128 wide and comes out 256 high.
            mask.natural = {static_cast<float>(loaded->w), static_cast<float>(loaded->h)};
            SDL_FreeSurface(loaded);
            SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
            loaded = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
            if (rw != nullptr)
                SDL_RWclose(rw);
        }
    }
    // In RGBA32 the alpha is the fourth byte of a pixel on either byte order, which the + 3 below
    // relies on.
    SDL_Surface* rgba =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba == nullptr || rgba->w <= 0 || rgba->h <= 0) {
        Log::Error(TAG, "cannot read the alpha of " + name + ": " + IMG_GetError() +
                            "; its whole rectangle catches touches");
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(rgba);
        return mask;
    }
    if (mask.natural.x <= 0.0f)
        mask.natural = {static_cast<float>(loaded->w), static_cast<float>(loaded->h)};
    SDL_FreeSurface(loaded);
    // PNGs are kept at their own size up to the bound, by nearest pixel beyond it.
    const int longer = std::max(rgba->w, rgba->h);
    const int w = longer > MAX_SIDE ? std::max(1, rgba->w * MAX_SIDE / longer) : rgba->w;
    const int h = longer > MAX_SIDE ? std::max(1, rgba->h * MAX_SIDE / longer) : rgba->h;
    mask.width = w;
    mask.height = h;
    mask.alpha.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Integer scaling stays inside the source: for 1000 rows kept as 256, the last row, 255,
        // reads source row 996. Rows are stepped by pitch, since they may be padded.
        const int sy = y * rgba->h / h;
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(sy) * rgba->pitch;
        for (int x = 0; x < w; ++x)
            mask.alpha[static_cast<size_t>(y) * w + x] = row[(x * rgba->w / w) * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    mask.missing = false;
    return mask;
}

std::optional<float> SpriteAlphaMask::AlphaAt(const std::string& path, float u, float v) {
    const Mask& mask = Find(path);
    if (mask.missing)
        return std::nullopt;
    const float cu = std::clamp(u, 0.0f, 1.0f);
    const float cv = std::clamp(v, 0.0f, 1.0f);
    // At u = 1 the product equals the width, one past the last column, hence the min. Rows are
    // stored from the top, so v is turned over: v = 0 reads the last row.
    const int x = std::min(mask.width - 1, static_cast<int>(cu * static_cast<float>(mask.width)));
    const int y = std::min(mask.height - 1, static_cast<int>((1.0f - cv) * static_cast<float>(mask.height)));
    return static_cast<float>(mask.alpha[static_cast<size_t>(y) * mask.width + x]) / 255.0f;
}

std::optional<Vec2> SpriteAlphaMask::NaturalSize(const std::string& path) {
    const Mask& mask = Find(path);
    if (mask.missing)
        return std::nullopt;
    return mask.natural;
}

} // namespace engine
