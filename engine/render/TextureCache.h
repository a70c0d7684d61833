#pragma once
// Sprite textures by resource path. PNG sprites are loaded once at their own size. SVG sprites are
// rasterised at the size they are drawn, rounded up to a quarter-octave step of their own size, so
// a sprite that is scaled continuously is rasterised again only every 19 % or so; each step is
// cached. The SVG text is kept in memory, so a new step reads no file. An SVG that gives its size in
// whole pixels is rasterised only when drawn; another is rasterised once at its own size to learn it.
//
// A sprite that cannot be found or decoded is logged once per path and drawn as nothing. Textures
// not used for a while are dropped once the cache holds more than its budget.
//
// A scene's first frame asks for many sprites at once: Prepare notes each one and RasterisePending
// rasterises them all on several threads, so that frame does not rasterise them one after another.

#include "engine/core/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// The box holding every pixel that is not fully transparent, from the image's top left.
    int contentX = 0;
    int contentY = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    bool opaque = false; // no pixel is see-through
};

class TextureCache {
public:
    /// Largest side of a rasterised SVG, in pixels.
    static constexpr int MAX_RASTER_SIDE = 4096;
    /// Default budget for texture memory, in bytes.
    static constexpr size_t DEFAULT_BUDGET = size_t{256} << 20;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The sprite's own size in pixels (the SVG's at scale 1, the PNG's as stored); none when missing.
    std::optional<Vec2> NaturalSize(const std::string& path);
    /// A texture for drawing the sprite about pixelWidth x pixelHeight on screen, or null when missing.
    const SpriteTexture* Get(const std::string& path, float pixelWidth, float pixelHeight);
    /// Notes that Get is about to be asked for the sprite at this size; nothing is rasterised yet.
    void Prepare(const std::string& path, float pixelWidth, float pixelHeight);
    /// Rasterises every sprite noted since on worker threads, then makes their textures here: Get
    /// then finds them made, exactly as it would have made them itself.
    void RasterisePending();
    /// Sprites noted and not rasterised yet.
    size_t pendingCount() const { return pending_.size(); }

    /// Ends a drawn frame: drops the least recently used textures while over budget.
    void EndFrame();
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t textureBytes() const { return bytes_; }
    /// Changes whenever a texture is destroyed: a texture seen before may since have been replaced by
    /// another at the same address.
    uint64_t generation() const { return generation_; }
    /// Images decoded or rasterised so far (each SVG step counts once).
    size_t rasterisations() const { return rasterisations_; }

    /// The quarter-octave step at or above a scale (step 0 is scale 1), and back.
    static int ScaleStep(float scale);
    static float StepScale(int step);

private:
    struct Level {
        int step = 0;
        SpriteTexture texture;
        uint64_t lastUsed = 0;
    };
    struct Entry {
        bool missing = false;
        bool svg = false;
        std::string svgText;
        int naturalWidth = 0;
        int naturalHeight = 0;
        SDL_Surface* natural = nullptr; // the SVG rasterised to learn its size, until the first draw
        std::vector<Level> levels;
    };

    /// A sprite noted by Prepare.
    struct Pending {
        Entry* entry;
        int step;
        int width;
    };

    Entry& Find(const std::string& path);
    /// The quarter-octave step Get draws an SVG at for that size on screen.
    static int StepFor(const Entry& entry, float pixelWidth, float pixelHeight);
    static int StepWidth(const Entry& entry, int step);
    void Load(const std::string& path, Entry& entry);
    /// `content`, when given, is the surface's content box already found.
    bool AddLevel(Entry& entry, int step, SDL_Surface* surface, const SpriteTexture* content = nullptr);
    /// Thread-safe: reads nothing but the entry's SVG text.
    static SDL_Surface* Rasterise(const Entry& entry, int width);
    void DropLevel(Entry& entry, size_t index);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_; // nodes stay put: Pending points at them
    std::vector<Pending> pending_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
    size_t budget_ = DEFAULT_BUDGET;
    size_t rasterisations_ = 0;
    uint64_t generation_ = 0;
};

} // namespace engine
