#pragma once
// Keeps what a camera draws unchanged from frame to frame in a texture of its own, so the decor
// behind the moving things costs one copy a frame instead of a blend of every layer.
//
// Commands are compared where they stand relative to the camera, so a camera that slides a little
// (breathing) keeps the cache, copied from further along.
//
// A command goes into the cache once it has been drawn the same two frames running (or as long as
// the last cache lasted, when that broke; a second, to be added to a cache still in use). The cache is
// drawn first, then the other commands in their order: so a cached command may not overlap a
// command that comes before it and is drawn live. The cache is used only while every command in it
// is drawn again unchanged, in the same order, with nothing moving under it; otherwise the frame is
// drawn as it stands and the cache made again from what held still.

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class DrawBatch;

class LayerCache {
public:
    /// `format`: the pixel format of what the renderer draws into, so that the cache's copy is a
    /// plain copy of rows in a software renderer, not a conversion of every pixel.
    explicit LayerCache(uint32_t format = SDL_PIXELFORMAT_ARGB8888) : format_(format) {}
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    /// Draws a camera's commands, the first of them the fill that clears its area, clipped to
    /// `area`; `view` is where the camera puts the world's origin on the screen, in SDL's pixels.
    /// A sprite texture freed and made again at its address comes with another serial, so only
    /// the commands that drew from it miss the cache. The commands drawn over the cache's copy go
    /// through `batch` when there is one, flushed before this returns.
    void Draw(SDL_Renderer* renderer, const DrawList& list, const SDL_Rect& area, SDL_FPoint view,
              DrawBatch* batch = nullptr);

    /// Commands the last frame took from the cache (0 when it drew everything itself).
    size_t cachedLastFrame() const { return cachedLastFrame_; }
    /// Times the cache was drawn anew.
    size_t rebuilds() const { return rebuilds_; }

private:
    bool Matches(const std::vector<DrawCommand>& commands);
    /// Marks in chosen_ what a cache made now would hold: commands unchanged for at least `minAge`
    /// frames before this one; returns how many, with their pixels in chosenArea_ and those of the
    /// ones the cache in use lacks in newArea_.
    size_t Choose(const std::vector<DrawCommand>& commands, uint32_t minAge);
    /// Frames each command has been drawn unchanged before this one, into ages_.
    void Age(const std::vector<DrawCommand>& commands);
    bool OrderHolds(const std::vector<DrawCommand>& commands);
    bool Rebuild(SDL_Renderer* renderer, const std::vector<DrawCommand>& commands, const SDL_Rect& area);
    void DrawLive(SDL_Renderer* renderer, const std::vector<DrawCommand>& commands, const SDL_Rect& area,
                  bool all, DrawBatch* batch);
    void Remember(const std::vector<DrawCommand>& commands);

    uint32_t format_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SDL_Rect area_{};
    SDL_FPoint builtView_{};
    std::vector<DrawCommand> cached_;   // relative to the camera
    std::vector<DrawCommand> relative_; // this frame's, relative to the camera
    std::vector<DrawCommand> previous_;
    std::vector<std::pair<uint64_t, size_t>> previousHashes_; // sorted
    std::vector<uint32_t> previousAges_;
    std::vector<uint32_t> ages_;  // per command of this frame
    std::vector<char> inCache_;   // per command of this frame
    std::vector<char> chosen_;    // per command of this frame
    std::vector<SDL_FRect> live_; // reused
    uint64_t frame_ = 0;          // frames drawn
    uint64_t lastBroken_ = 0;     // the last frame the cache did not hold
    size_t cachedLastFrame_ = 0;
    double chosenArea_ = 0.0;
    double newArea_ = 0.0;
    size_t rebuilds_ = 0;
};

} // namespace engine
