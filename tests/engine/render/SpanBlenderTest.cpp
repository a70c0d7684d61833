#include "engine/render/SpanBlender.h"

#include "engine/core/Random.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Four pixels at a time give the very bits of the plain pixel-at-a-time statement, for every mode,
// tint and target layout; rows of every length, so the tail is met at each of its lengths.
TEST(SpanBlenderTest, FourAtATimeGivesTheBitsOfOneAtATime) {
    std::vector<Uint32> texels;
    std::vector<Uint32> target;
    // Every texel alpha against every target alpha, with colours that vary with both.
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned d = 0; d < 256; ++d) {
            texels.push_back(a << 24 | (a * 7 + d) % 256 << 16 | (d * 3) % 256 << 8 | (a ^ d));
            target.push_back(d << 24 | (255 - a) << 16 | d << 8 | (a * 5 + d) % 256);
        }
    const SDL_Color tints[] = {
        {255, 255, 255, 255}, {255, 255, 255, 90}, {200, 128, 64, 255}, {17, 240, 99, 3}};
    for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE})
        for (const SDL_Color& tint : tints)
            for (bool redHigh : {true, false})
                for (bool keepsAlpha : {true, false}) {
                    const SpanBlender blender(mode, tint, redHigh, keepsAlpha);
                    std::vector<Uint32> each = target;
                    std::vector<Uint32> fours = target;
                    blender.BlendEach(texels.data(), each.data(), static_cast<int>(texels.size()));
                    blender.Blend(texels.data(), fours.data(), static_cast<int>(texels.size()));
                    ASSERT_EQ(each, fours) << "mode " << mode << ", tint alpha " << int{tint.a}
                                           << ", red high " << redHigh << ", keeps alpha " << keepsAlpha;
                }
    Random random(7);
    const SpanBlender faded(SDL_BLENDMODE_BLEND, tints[3], true, true);
    for (int n = 0; n < 12; ++n) {
        // Offset by one, so that the rows start off 16-byte alignment too.
        std::vector<Uint32> source(static_cast<size_t>(n) + 1);
        std::vector<Uint32> each(static_cast<size_t>(n) + 1);
        for (size_t i = 0; i < source.size(); ++i) {
            source[i] =
                static_cast<Uint32>(random.Range(0, 1 << 30)) * 4 + static_cast<Uint32>(random.Range(0, 4));
            each[i] = static_cast<Uint32>(random.Range(0, 1 << 30)) * 4;
        }
        std::vector<Uint32> fours = each;
        faded.BlendEach(source.data() + 1, each.data() + 1, n);
        faded.Blend(source.data() + 1, fours.data() + 1, n);
        EXPECT_EQ(each, fours) << n << " pixels";
    }
}

// What a pixel comes to, worked out by hand, and what is left alone: a clear texel, and a padding
// byte the target does not keep as alpha.
TEST(SpanBlenderTest, BlendsAddsAndCopiesAsAPixelShould) {
    struct Case {
        SDL_BlendMode mode;
        SDL_Color tint;
        bool keepsAlpha;
        Uint32 texel;
        Uint32 target;
        Uint32 expected;
    };
    const Case cases[] = {
        // Half over: (255 * 128 + 0 * 127) / 255 = 128; alpha 128 + 255 * 127 / 255 = 255.
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, true, 0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu},
        // The padding byte stays.
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, false, 0x80FF0000u, 0x120000FFu, 0x1280007Fu},
        // A clear texel leaves the pixel as it was, whatever the tint.
        {SDL_BLENDMODE_BLEND, {10, 20, 30, 40}, true, 0x00FFFFFFu, 0x12345678u, 0x12345678u},
        // Tinted: red 200 * 128 / 255 = 100 over nothing, opaque.
        {SDL_BLENDMODE_BLEND, {128, 255, 255, 255}, true, 0xFFC80000u, 0xFF000000u, 0xFF640000u},
        // Added, clamped at 255; the target's alpha stays.
        {SDL_BLENDMODE_ADD, {255, 255, 255, 255}, true, 0xFF808080u, 0x40C01000u, 0x40FF9080u},
        // Copied with the tint's alpha: 255 * 51 / 255 = 51.
        {SDL_BLENDMODE_NONE, {255, 255, 255, 51}, true, 0xFF010203u, 0xFFFFFFFFu, 0x33010203u},
    };
    for (const Case& c : cases) {
        const SpanBlender blender(c.mode, c.tint, true, c.keepsAlpha);
        // Five of each: four go together, the fifth alone.
        std::vector<Uint32> texels(5, c.texel);
        std::vector<Uint32> target(5, c.target);
        blender.Blend(texels.data(), target.data(), 5);
        EXPECT_EQ(target, std::vector<Uint32>(5, c.expected))
            << std::hex << "texel " << c.texel << " over " << c.target << ", mode " << c.mode;
    }
}

} // namespace
} // namespace engine
