// SDL's memory functions: zeroed memory, kept contents across a reallocation, and large blocks
// (a texture's pixels) given back to the system when freed.

#include "engine/render/SdlAllocator.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

constexpr size_t SMALL = 1000;
// The odd amounts added to the multiples of MAPPED_SIZE keep the large sizes off round numbers, so
// the end of a block is tested away from a tidy boundary.
constexpr size_t LARGE = SdlAllocator::MAPPED_SIZE + 5000;
constexpr size_t LARGER = 3 * SdlAllocator::MAPPED_SIZE + 123;

class SdlAllocatorTest : public ::testing::Test {
protected:
    void SetUp() override { SdlAllocator::Install(); }
};

TEST_F(SdlAllocatorTest, AReallocationKeepsTheContentsZeroesWhatItAddsAndMapsOnlyLargeBlocks) {
    struct Case {
        size_t from;
        size_t to;
    };
    // The pairs grow and shrink on one side of MAPPED_SIZE and cross it in both directions. The
    // last one cuts off just 7 bytes.
    for (const Case c : {Case{SMALL, 2 * SMALL}, Case{SMALL, LARGE}, Case{LARGE, LARGER}, Case{LARGER, LARGE},
                         Case{LARGE, SMALL}, Case{LARGER, LARGER - 7}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // Other blocks may already be mapped, so the checks compare with this count and not with
        // zero.
        const size_t before = SdlAllocator::MappedBlocks();
        auto* block = static_cast<uint8_t*>(SDL_malloc(c.from));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(SdlAllocator::MappedBlocks(), before + (c.from >= SdlAllocator::MAPPED_SIZE ? 1 : 0));
        for (size_t i = 0; i < c.from; ++i) {
            ASSERT_EQ(block[i], 0) << "at " << i;
            // The pattern makes misplaced bytes visible: it runs 1, 8, 15 and so on, wrapping at
            // 256, so neighbouring bytes differ.
            block[i] = static_cast<uint8_t>(i * 7 + 1);
        }
        auto* moved = static_cast<uint8_t*>(SDL_realloc(block, c.to));
        ASSERT_NE(moved, nullptr);
        // The new size alone decides. From LARGE to SMALL the count falls back, and from LARGE to
        // LARGER it stays one up, so the old mapping must be gone.
        EXPECT_EQ(SdlAllocator::MappedBlocks(), before + (c.to >= SdlAllocator::MAPPED_SIZE ? 1 : 0));
        for (size_t i = 0; i < c.to; ++i) {
            const uint8_t expected = i < c.from ? static_cast<uint8_t>(i * 7 + 1) : 0;
            ASSERT_EQ(moved[i], expected) << "at " << i;
        }
        // Shrunk and grown again: what the shrink cut off comes back zeroed.
        auto* regrown = static_cast<uint8_t*>(SDL_realloc(moved, c.to + 4096));
        ASSERT_NE(regrown, nullptr);
        for (size_t i = c.to; i < c.to + 4096; ++i)
            ASSERT_EQ(regrown[i], 0) << "at " << i;
        SDL_free(regrown);
        EXPECT_EQ(SdlAllocator::MappedBlocks(), before);
    }
}

TEST_F(SdlAllocatorTest, ATexturesPixelsAreGivenBackWhenItIsDestroyed) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    // Taken after the surface and the renderer exist, so that the difference below belongs to the
    // texture.
    const size_t before = SdlAllocator::MappedBlocks();
    // 512 x 512 pixels of 4 bytes: far above the size mapped on its own.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 512, 512);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(SdlAllocator::MappedBlocks(), before);
    // The texture goes before its renderer, so that the count shows its own pixels returned and
    // not those freed along with the renderer.
    SDL_DestroyTexture(texture);
    EXPECT_EQ(SdlAllocator::MappedBlocks(), before);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace engine
