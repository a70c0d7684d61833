#pragma once
// SDL's memory functions, made to hand out zeroed memory (also the part a reallocation adds).
//
// SDL_image's SVG rasteriser draws the last dash of a dashed outline from point data it never
// computed: whatever the heap held there before. Without this the same sprite comes out different
// from run to run (bars across a dashed ring, or a solid square of the outline's colour). Zeroed
// memory makes every raster a function of the image and its size alone.
//
// Large blocks (a texture's or a raster's pixels) are mapped each on its own and given back to the
// system when freed. The C library maps them too, but only until the first is freed: it then
// serves blocks of that size from its heaps, which keep what is freed, so every screen a run has
// left behind stayed resident.
//
// No single block beyond MAX_BLOCK is handed out: an image that claims a side of millions of pixels
// then fails to load, as SDL fails on any memory it cannot have, instead of taking gigabytes.

#include <cstddef>

namespace engine {

class SdlAllocator {
public:
    /// Blocks of this many bytes or more are mapped on their own.
    static constexpr size_t MAPPED_SIZE = size_t{128} << 10;
    /// Four times a raster of the largest side drawn (4096 x 4096, 4 bytes a pixel).
    static constexpr size_t MAX_BLOCK = size_t{256} << 20;

    /// Puts the zeroing functions in place; the first call does it, later ones nothing. Blocks that
    /// SDL allocated before stay valid: the system's SDL allocates from the C library, as these do.
    static void Install();
    /// Blocks mapped on their own and not freed yet.
    static size_t MappedBlocks();
};

} // namespace engine
