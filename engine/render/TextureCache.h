#pragma once
// Sprite textures by resource path. PNG sprites are loaded once at their own size. SVG sprites are
// rasterised at the size they are drawn, rounded up to a quarter-octave step of their own size, so
// a sprite that is scaled continuously is rasterised again only every 19 % or so; each step is
// cached. The SVG text is kept in memory, so a new step reads no file. An SVG that gives its size in
// whole pixels is rasterised only when drawn; another is rasterised once at its own size to learn it.
//
// A sprite that cannot be found or decoded is logged once per path and drawn as nothing. Textures
// not used for a while are dropped once the cache holds more than its budget, and the SVG ones all
// at once when a new scene is drawn.
//
// With exact sizes on (for a renderer that scales each pixel it copies, as SDL's software one does),
// an SVG drawn upright at the same size a few frames running is rasterised at exactly that size, so
// it is copied pixel for pixel; so is one the first time it is drawn.
//
// In the background (a window's renderer), a new size of a sprite already drawn is rasterised on a
// worker thread and the sprite drawn from the size it has nearest until it is ready, so a sprite
// that grows into view does not hold its frames up. A sprite seen for the first time that its
// scene's first frame did not prepare goes to the worker ahead of those, and shows from the frame it
// is ready, a frame or two on. A headless run rasterises every size at once, so that its pictures do not
// depend on timing.
//
// A scene's first frame asks for many sprites at once: Prepare notes each one and RasterisePending
// rasterises them all on several threads, so that frame does not rasterise them one after another,
// a few screens' worth of rasters at a time, so that their pixels are not all held at once.

#include "engine/core/Vec2.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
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
    /// Tells this texture from any made before it, also one since freed at the same address.
    uint64_t serial = 0;
};

class TextureCache {
public:
    /// Largest side of a rasterised SVG, in pixels.
    static constexpr int MAX_RASTER_SIDE = 4096;
    /// Bytes of rasters a scene's first frame holds at once beside its textures, at most: three
    /// screens' worth at 1080 x 1920.
    static constexpr size_t RASTERS_HELD = size_t{24} << 20;
    /// Default budget for texture memory, in bytes.
    static constexpr size_t DEFAULT_BUDGET = size_t{256} << 20;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The sprite's own size in pixels (the SVG's at scale 1, the PNG's as stored); none when missing.
    std::optional<Vec2> NaturalSize(const std::string& path);
    /// A texture for drawing the sprite about pixelWidth x pixelHeight on screen, or null when missing
    /// (or, in the background, not made yet).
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
    /// Drops every texture it can make again (the SVG ones), for a new scene: what that scene
    /// draws is made anew, and what the last one drew does not stay held up to the budget.
    void DropRemakeable();
    /// Textures held.
    size_t textureCount() const;
    void SetBudget(size_t bytes) { budget_ = bytes; }
    /// Rasterises SVGs at the size they are drawn once it holds, besides the quarter-octave steps.
    void SetExactSizes(bool exact) { exact_ = exact; }
    /// Rasterises new sizes of sprites already drawn on a worker thread from now on.
    void SetBackground(bool background) { background_ = background; }
    /// Waits for the worker's rasterisations and takes them in (tests).
    void FinishBackground();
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
        bool exact = false; // at a size drawn, not at a step
    };
    struct Entry {
        bool missing = false;
        bool svg = false;
        std::string svgText;
        int naturalWidth = 0;
        int naturalHeight = 0;
        SDL_Surface* natural = nullptr; // the SVG rasterised to learn its size, until the first draw
        std::vector<Level> levels;
        // The size last asked for and the frames running it was asked for, for exact sizes.
        int askedWidth = 0;
        int askedHeight = 0;
        uint64_t askedFrame = 0;
        uint32_t steadyFrames = 0;
        uint64_t exactFrame = 0;       // when an exact size was last rasterised
        bool backgroundFailed = false; // a worker's rasterisation failed: Get says why
        bool awaitingFirst = false;    // first seen, and with the worker
    };

    /// A sprite noted by Prepare, or one the worker rasterises.
    struct Pending {
        Entry* entry;
        int step;
        int width;
        int height; // of an exact one
        bool exact;
        bool operator==(const Pending&) const = default;
    };
    struct Made {
        Pending wanted;
        SDL_Surface* surface = nullptr;
        SpriteTexture content;
    };

    Entry& Find(const std::string& path);
    /// The bytes of the raster a pending sprite becomes.
    static size_t RasterBytes(const Pending& p);
    /// Rasterises pending_[from, to) on several threads, then makes their textures in order.
    void RasteriseBatch(size_t from, size_t to);
    /// The quarter-octave step Get draws an SVG at for that size on screen.
    static int StepFor(const Entry& entry, float pixelWidth, float pixelHeight);
    static int StepWidth(const Entry& entry, int step);
    /// The size to rasterise at exactly for that size on screen; none where a step serves (too
    /// small or too large).
    static std::optional<std::pair<int, int>> ExactSize(const Entry& entry, float pixelWidth,
                                                        float pixelHeight);
    /// Thread-safe, as Rasterise: the SVG at exactly that size, stretched the last pixels when it is
    /// drawn out of its shape, its edge as solid as the image's.
    static SDL_Surface* RasteriseExact(const Entry& entry, int width, int height);
    /// The exact level for that size if there is one, or made now when the size has held; else null.
    const SpriteTexture* GetExact(Entry& entry, float pixelWidth, float pixelHeight);
    void Load(const std::string& path, Entry& entry);
    /// `content`, when given, is the surface's content box already found.
    bool AddLevel(Entry& entry, int step, SDL_Surface* surface, const SpriteTexture* content = nullptr,
                  bool exact = false);
    /// Thread-safe: reads nothing but the entry's SVG text.
    static SDL_Surface* Rasterise(const Entry& entry, int width);
    /// Thread-safe: rasterises what `made.wanted` asks for into `made.surface`, with its content box.
    static void RasteriseWanted(Made& made);
    void DropLevel(Entry& entry, size_t index);
    /// Drops the least recently used exact size when the entry has as many as it keeps.
    void MakeRoomForExact(Entry& entry);
    /// Hands the worker a rasterisation unless it has it already; `first` puts it before the others.
    void Queue(const Pending& wanted, bool first = false);
    /// The level nearest in size to a draw of pixelWidth, to draw from meanwhile.
    Level& Nearest(Entry& entry, float pixelWidth);
    /// Takes in what the worker has rasterised.
    void Collect();
    void Work();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_; // nodes stay put: Pending points at them
    std::vector<Pending> pending_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
    size_t budget_ = DEFAULT_BUDGET;
    size_t rasterisations_ = 0;
    uint64_t generation_ = 0;
    bool exact_ = false;
    bool background_ = false;
    uint64_t serial_ = 0;
    // The worker, started on the first rasterisation handed to it.
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;   // guarded by mutex_
    std::vector<Made> made_;      // guarded by mutex_
    bool stop_ = false;           // guarded by mutex_
    std::vector<Pending> handed_; // main thread: queued and not yet taken in
};

} // namespace engine
