#pragma once
// The see-through parts of sprites, for hit tests that let touches through them: each sprite's
// alpha channel kept in memory at a modest resolution (its longer side at most MAX_SIDE pixels),
// made the first time it is asked for and kept for the run. It needs no renderer, so interface hit
// tests work the same in a window, headless and in tests. Main thread only.

#include "engine/core/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteAlphaMask {
public:
    /// Longer side, in pixels, of a kept alpha channel.
    static constexpr int MAX_SIDE = 256;

    /// The process-wide cache.
    static SpriteAlphaMask& Instance();

    /// The sprite's alpha (0 to 1) at (u, v), u from its left and v from its bottom edge, both 0 to 1
    /// (clamped); none when the sprite cannot be found or decoded (logged once per path).
    std::optional<float> AlphaAt(const std::string& path, float u, float v);
    /// The sprite's own size in pixels (the SVG's at scale 1, the PNG's as stored), or none.
    std::optional<Vec2> NaturalSize(const std::string& path);

    /// Forgets every kept mask (tests that rewrite a sprite).
    void Clear() { masks_.clear(); }

private:
    struct Mask {
        bool missing = false;
        int width = 0; // of `alpha`
        int height = 0;
        Vec2 natural;
        std::vector<uint8_t> alpha; // rows from the top
    };
    const Mask& Find(const std::string& path);

    std::unordered_map<std::string, Mask> masks_;
};

} // namespace engine
