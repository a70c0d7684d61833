#include "engine/render/TextureCache.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlAllocator.h"
#include "engine/render/TextCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { renderer = engine.AddRenderer(64, 64); }
    /// A 30 x 20 green PNG sprite "plain" in the folder.
    static bool WritePlainPng(test::TempDir& dir) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        const bool written = IMG_SavePNG(s, dir.File("plain.png").c_str()) == 0;
        SDL_FreeSurface(s);
        return written;
    }
    test::ScopedRoots roots{test::RenderTestData()};
    game::testing::TestEngine engine;
    Renderer* renderer = nullptr;
};

TEST_F(TextureCacheTest, SvgIsRasterisedPerSizeStepNotPerSize) {
    TextureCache& cache = renderer->textures();
    cache.SetExactSizes(false);
    auto natural = cache.NaturalSize("halves");
    ASSERT_TRUE(natural.has_value());
    EXPECT_EQ(*natural, (Vec2{200.0f, 100.0f}));
    size_t base = cache.rasterisations();

    // At its own size: rasterised on the first draw, and only then.
    const SpriteTexture* own = cache.Get("halves", 200.0f, 100.0f);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->width, 200);
    EXPECT_EQ(cache.Get("halves", 199.0f, 100.0f), own);
    ++base;
    EXPECT_EQ(cache.rasterisations(), base);

    // A slow zoom from 300 to 330 pixels wide stays on one step (1.5 and 1.65 round up to 2^(3/4)).
    const SpriteTexture* zoomed = nullptr;
    for (float w = 300.0f; w <= 330.0f; w += 1.0f) {
        const SpriteTexture* t = cache.Get("halves", w, w * 0.5f);
        ASSERT_NE(t, nullptr);
        if (zoomed == nullptr)
            zoomed = t;
        EXPECT_EQ(t->texture, zoomed->texture);
    }
    EXPECT_EQ(cache.rasterisations(), base + 1);
    EXPECT_GE(zoomed->width, 330);
    EXPECT_LE(zoomed->width, 340);

    // The step is chosen by the larger need: a tall, narrow draw still gets enough height.
    const SpriteTexture* tall = cache.Get("halves", 100.0f, 400.0f);
    EXPECT_GE(tall->height, 400);
    EXPECT_EQ(cache.rasterisations(), base + 2);

    // Enormous and tiny draws are kept within bounds.
    EXPECT_LE(cache.Get("halves", 1e6f, 1e6f)->width, TextureCache::MAX_RASTER_SIDE);
    EXPECT_GE(cache.Get("halves", 0.01f, 0.01f)->height, 1);
}

// Drawn upright and pixel for pixel, a sprite leaves out its transparent border: the picture is the
// same as the whole texture's copied where SDL puts an unscaled copy (its corner rounded towards zero).
// Within a pixel of its size it is copied unscaled, so a height that float arithmetic makes 29.999996
// does not squash it by a row.
TEST_F(TextureCacheTest, ASpriteWithATransparentBorderDrawsTheSameWithoutIt) {
    auto draw = [](Vec2 at, bool whole) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        std::vector<Uint8> pixels;
        {
            TextureCache textures(sdl);
            TextCache texts(sdl, 4);
            RenderContext context(sdl, textures, texts, 64, 64);
            context.FillRect({0, 0, 64, 64}, Color{0.2f, 0.1f, 0.7f, 1.0f}, false);
            const Quad quad{{at, {at.x, at.y + 30}, {at.x + 40, at.y + 30}, {at.x + 40, at.y}}};
            const SpriteTexture* t = textures.Get("framed", 40, 30);
            if (t != nullptr && t->contentWidth == 17 && t->contentHeight == 14) {
                if (whole) {
                    const SDL_Rect rect{static_cast<int>(at.x), static_cast<int>(64.0f - at.y - 30.0f), 40,
                                        30};
                    SDL_SetTextureAlphaMod(t->texture, 204);
                    SDL_RenderCopy(sdl, t->texture, nullptr, &rect);
                } else {
                    context.DrawSprite("framed", quad, Color{1.0f, 1.0f, 1.0f, 0.8f});
                }
                SDL_RenderFlush(sdl);
                const auto* bytes = static_cast<const Uint8*>(target->pixels);
                pixels.assign(bytes, bytes + static_cast<size_t>(target->pitch) * 64);
            }
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        return pixels;
    };
    for (Vec2 at : {Vec2{5.0f, 7.0f}, Vec2{5.6f, 7.3f}, Vec2{-0.4f, -3.7f}, Vec2{30.5f, 40.2f}}) {
        const std::vector<Uint8> whole = draw(at, true);
        ASSERT_FALSE(whole.empty()) << "the test sprite's visible box was not found";
        EXPECT_EQ(draw(at, false), whole) << at.x << ", " << at.y;
    }
}

// An SVG sized in whole pixels is not rasterised to learn its size: only at the size it is drawn.
// Its own size drawn gives the very pixels of SDL_image's own raster.
TEST_F(TextureCacheTest, AnSvgSizedInWholePixelsIsRasterisedOnlyWhenDrawn) {
    TextureCache& cache = renderer->textures();
    struct Case {
        const char* sprite;
        Vec2 natural;
        size_t rasterisedToLearnTheSize;
    };
    const Case cases[] = {{"sized", {64, 32}, 0}, {"halves", {200, 100}, 0}, {"fractional", {41, 20}, 1}};
    for (const Case& c : cases) {
        const size_t before = cache.rasterisations();
        auto natural = cache.NaturalSize(c.sprite);
        ASSERT_TRUE(natural.has_value()) << c.sprite;
        EXPECT_EQ(*natural, c.natural) << c.sprite;
        EXPECT_EQ(cache.rasterisations() - before, c.rasterisedToLearnTheSize) << c.sprite;
        const SpriteTexture* half = cache.Get(c.sprite, c.natural.x * 0.5f, c.natural.y * 0.5f);
        ASSERT_NE(half, nullptr) << c.sprite;
        EXPECT_EQ(half->width, static_cast<int>(std::ceil(c.natural.x * TextureCache::StepScale(-4))))
            << c.sprite;
        EXPECT_EQ(cache.rasterisations() - before, c.rasterisedToLearnTheSize + 1) << c.sprite;
    }

    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(drawn);
    ASSERT_NE(sdl, nullptr);
    {
        TextureCache own(sdl);
        const SpriteTexture* t = own.Get("sized", 64.0f, 32.0f);
        ASSERT_NE(t, nullptr);
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, t->texture, nullptr, nullptr);
        SDL_RenderFlush(sdl);
    }
    SDL_Surface* reference = IMG_Load((test::RenderTestData() / "sized.svg").string().c_str());
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(reference->w, 64);
    ASSERT_EQ(reference->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(std::memcmp(static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch,
                              static_cast<Uint8*>(reference->pixels) + y * reference->pitch, 64 * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(reference);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(drawn);
}

// The pixels of a texture, copied as they are onto a surface of its size.
std::vector<Uint8> PixelsOf(SDL_Renderer* sdl, SDL_Surface* target, const SpriteTexture& t) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t.texture, &mode);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, t.width, t.height};
    SDL_RenderCopy(sdl, t.texture, &whole, &whole);
    SDL_RenderFlush(sdl);
    SDL_SetTextureBlendMode(t.texture, mode);
    std::vector<Uint8> pixels;
    for (int y = 0; y < t.height; ++y) {
        const auto* row = static_cast<const Uint8*>(target->pixels) + static_cast<size_t>(y) * target->pitch;
        pixels.insert(pixels.end(), row, row + static_cast<size_t>(t.width) * 4);
    }
    return pixels;
}

// Sprites noted for a frame and rasterised together come out as Get would have made them one by one:
// the same sizes, content boxes, opacity and pixels, each (sprite, step) once; Get then makes nothing.
TEST_F(TextureCacheTest, PreparedSpritesAreTheTexturesGetWouldMake) {
    struct Ask {
        const char* sprite;
        float w, h;
    };
    // Two sizes of one step, two steps of one sprite, a missing sprite, a file that is no image and
    // one rasterised to learn its size, whose raster Get keeps for its first draw at that size.
    const Ask asks[] = {{"halves", 200, 100},   {"halves", 199, 100}, {"halves", 330, 165},
                        {"red", 40, 40},        {"framed", 40, 30},   {"opaque-none", 5, 5},
                        {"fractional", 41, 20}, {"broken", 20, 20},   {"blue", 13, 7},
                        {"dashed", 64, 64}};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        test::LogCapture log;
        TextureCache one(sdl);
        TextureCache together(sdl);
        for (const Ask& a : asks)
            together.Prepare(a.sprite, a.w, a.h);
        // halves at two steps, red, framed, blue and dashed.
        EXPECT_EQ(together.pendingCount(), 6u);
        const size_t learnt = together.rasterisations(); // fractional's own-size raster
        together.RasterisePending();
        EXPECT_EQ(together.pendingCount(), 0u);
        EXPECT_EQ(together.rasterisations() - learnt, 6u);
        const size_t made = together.rasterisations();
        for (const Ask& a : asks) {
            const SpriteTexture* expected = one.Get(a.sprite, a.w, a.h);
            const SpriteTexture* got = together.Get(a.sprite, a.w, a.h);
            ASSERT_EQ(got == nullptr, expected == nullptr) << a.sprite;
            if (got == nullptr)
                continue;
            EXPECT_EQ(got->width, expected->width) << a.sprite;
            EXPECT_EQ(got->height, expected->height) << a.sprite;
            EXPECT_EQ(got->contentX, expected->contentX) << a.sprite;
            EXPECT_EQ(got->contentY, expected->contentY) << a.sprite;
            EXPECT_EQ(got->contentWidth, expected->contentWidth) << a.sprite;
            EXPECT_EQ(got->contentHeight, expected->contentHeight) << a.sprite;
            EXPECT_EQ(got->opaque, expected->opaque) << a.sprite;
            EXPECT_EQ(PixelsOf(sdl, target, *got), PixelsOf(sdl, target, *expected)) << a.sprite;
        }
        EXPECT_EQ(together.rasterisations(), made);
        EXPECT_EQ(together.rasterisations(), one.rasterisations());
        EXPECT_EQ(together.textureBytes(), one.textureBytes());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// With exact sizes (the software renderer's), an SVG is rasterised at the size it is drawn: the first
// time it is drawn, and again once a new size has held three frames; a size that keeps changing
// stays on its step, and a size a hair off keeps its texture.
TEST_F(TextureCacheTest, ExactSizesRasteriseWhatIsDrawnOnceItHolds) {
    TextureCache& cache = renderer->textures();
    cache.SetExactSizes(true);
    size_t base = cache.rasterisations();

    const SpriteTexture* t = cache.Get("halves", 171.3f, 85.6f);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 171);
    EXPECT_EQ(t->height, 86);
    SDL_Texture* first = t->texture;
    EXPECT_EQ(cache.Get("halves", 171.6f, 85.9f)->texture, first);
    EXPECT_EQ(cache.rasterisations(), base + 1);
    cache.EndFrame();

    // A slow zoom, a pixel a frame, stays on one step.
    SDL_Texture* zoomed = nullptr;
    for (float w = 300.0f; w <= 330.0f; w += 1.0f) {
        t = cache.Get("halves", w, w * 0.5f);
        ASSERT_NE(t, nullptr);
        if (zoomed == nullptr)
            zoomed = t->texture;
        EXPECT_EQ(t->texture, zoomed) << w;
        EXPECT_GE(t->width, 330);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.rasterisations(), base + 2);

    // Held, a size (here out of the image's shape) is drawn from its step for two frames and gets
    // its own texture on the third.
    for (int frame = 0; frame < 3; ++frame) {
        t = cache.Get("halves", 250.2f, 140.4f);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width == 250 && t->height == 140, frame == 2) << frame;
        cache.EndFrame();
    }
    EXPECT_EQ(cache.rasterisations(), base + 4);
    EXPECT_EQ(cache.Get("halves", 171.3f, 85.6f)->texture, first);

    // Three exact sizes are kept: a fourth drops the least recently used one.
    const uint64_t generation = cache.generation();
    for (float width : {90.0f, 120.0f}) {
        for (int frame = 0; frame < 40; ++frame) {
            cache.Get("halves", width, width * 0.5f);
            cache.EndFrame();
        }
        EXPECT_EQ(cache.Get("halves", width, width * 0.5f)->width, static_cast<int>(width));
    }
    EXPECT_EQ(cache.generation(), generation + 1);
}

// Held out of its shape, a plate's exact size is filled to its very edges: no row or column along
// them is left half see-through, which would draw as a hairline of what lies behind it (a
// stretched band between two caps, in a small window). Each half keeps its colour to the middle.
TEST_F(TextureCacheTest, AnExactSizeOutOfTheSpritesShapeIsOpaqueToItsEdges) {
    TextureCache& cache = renderer->textures();
    cache.SetExactSizes(true);
    struct Size {
        const char* sprite;
        float width, height;
    };
    // halves.svg is 200 x 100: each of these is a half pixel off its shape one way or the other.
    // wide-halves.svg is 300 x 100: its shape at these widths ends a third or two thirds of a pixel
    // into its last row (the last at its own shape's height, rounded).
    for (const Size size :
         {Size{"halves", 251.0f, 140.0f}, Size{"halves", 97.0f, 61.0f}, Size{"halves", 333.0f, 20.0f},
          Size{"halves", 41.0f, 125.0f}, Size{"wide-halves", 251.0f, 90.0f},
          Size{"wide-halves", 101.0f, 30.0f}, Size{"wide-halves", 97.0f, 50.0f},
          Size{"wide-halves", 299.0f, 140.0f}, Size{"wide-halves", 203.0f, 68.0f}}) {
        SCOPED_TRACE(std::string(size.sprite) + " at " + std::to_string(size.width) + " x " +
                     std::to_string(size.height));
        const SpriteTexture* t = nullptr;
        for (int frame = 0; frame < 40; ++frame) {
            t = cache.Get(size.sprite, size.width, size.height);
            cache.EndFrame();
        }
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->width, static_cast<int>(size.width));
        ASSERT_EQ(t->height, static_cast<int>(size.height));
        void* locked = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(t->texture, nullptr, &locked, &pitch), 0) << SDL_GetError();
        int seeThrough = 0;
        int wrongColour = 0;
        for (int y = 0; y < t->height; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(locked) +
                                                              static_cast<ptrdiff_t>(y) * pitch);
            for (int x = 0; x < t->width; ++x) {
                const Uint32 argb = row[x];
                // Red on the left, blue on the right; a column in the middle may hold both.
                const bool left = 2 * (x + 1) <= t->width;
                const bool right = 2 * x >= t->width;
                if ((left || right) && (argb >> 24) != 0xFF)
                    ++seeThrough;
                const Uint32 red = (argb >> 16) & 0xFF;
                const Uint32 blue = argb & 0xFF;
                if ((left && (red < 250 || blue > 5)) || (right && (blue < 250 || red > 5)))
                    ++wrongColour;
            }
        }
        SDL_UnlockTexture(t->texture);
        EXPECT_EQ(seeThrough, 0) << "pixels not fully opaque";
        EXPECT_EQ(wrongColour, 0) << "pixels off their half's colour";
    }
}

// In the background, a sprite's first size is rasterised at once and a new one on the worker: meanwhile
// the sprite is drawn from the size it has, and once taken in, from the new one.
TEST_F(TextureCacheTest, InTheBackgroundANewSizeIsDrawnFromTheOldUntilItIsMade) {
    TextureCache& cache = renderer->textures();
    cache.SetExactSizes(false);
    cache.SetBackground(true);
    const size_t base = cache.rasterisations();
    EXPECT_EQ(cache.Get("halves", 200.0f, 100.0f), nullptr) << "first seen: with the worker";
    cache.FinishBackground();
    const SpriteTexture* t = cache.Get("halves", 200.0f, 100.0f);
    ASSERT_NE(t, nullptr);
    SDL_Texture* small = t->texture;
    EXPECT_EQ(cache.rasterisations(), base + 1);

    EXPECT_EQ(cache.Get("halves", 400.0f, 200.0f)->texture, small);
    EXPECT_EQ(cache.Get("halves", 400.0f, 200.0f)->texture, small) << "handed to the worker once";
    cache.FinishBackground();
    EXPECT_EQ(cache.rasterisations(), base + 2);
    t = cache.Get("halves", 400.0f, 200.0f);
    EXPECT_NE(t->texture, small);
    EXPECT_EQ(t->width, 400);
    // Drawn from the nearer of the two meanwhile (its step is 337 pixels wide).
    EXPECT_EQ(cache.Get("halves", 300.0f, 150.0f)->width, 400);
    cache.FinishBackground();
    EXPECT_EQ(cache.rasterisations(), base + 3);
    EXPECT_EQ(cache.Get("halves", 300.0f, 150.0f)->width, 337);
}

TEST_F(TextureCacheTest, InTheBackgroundASpriteFirstSeenShowsOnceTheWorkerHasMadeItAtItsSize) {
    TextureCache& cache = renderer->textures();
    cache.SetBackground(true);
    const size_t base = cache.rasterisations();
    EXPECT_EQ(cache.Get("halves", 150.0f, 75.0f), nullptr);
    EXPECT_EQ(cache.Get("halves", 160.0f, 80.0f), nullptr) << "asked again, at another size";
    cache.FinishBackground();
    EXPECT_EQ(cache.rasterisations(), base + 1) << "made once, at the first size asked";
    const SpriteTexture* t = cache.Get("halves", 150.0f, 75.0f);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 150);
    EXPECT_EQ(t->height, 75);
}

TEST_F(TextureCacheTest, StepsAreQuarterOctaves) {
    EXPECT_EQ(TextureCache::ScaleStep(1.0f), 0);
    EXPECT_EQ(TextureCache::ScaleStep(2.0f), 4);
    EXPECT_EQ(TextureCache::ScaleStep(1.01f), 1);
    EXPECT_EQ(TextureCache::ScaleStep(0.5f), -4);
    EXPECT_NEAR(TextureCache::StepScale(2), 1.41421f, 1e-4f);
    for (float s : {0.3f, 0.77f, 1.0f, 1.3f, 3.9f})
        EXPECT_GE(TextureCache::StepScale(TextureCache::ScaleStep(s)), s);
}

TEST_F(TextureCacheTest, PngIsLoadedOnceAtItsOwnSize) {
    test::TempDir dir;
    ASSERT_TRUE(WritePlainPng(dir));
    test::ScopedRoots pngRoot(dir.root());

    TextureCache& cache = renderer->textures();
    size_t base = cache.rasterisations();
    EXPECT_EQ(cache.NaturalSize("plain"), (Vec2{30.0f, 20.0f}));
    const SpriteTexture* a = cache.Get("plain", 30.0f, 20.0f);
    const SpriteTexture* b = cache.Get("plain", 300.0f, 200.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.rasterisations(), base + 1);
}

// A scene's first frame rasterises a few screens' worth at a time: sprites beyond that together,
// and one beyond it alone, are all made, each once, in the order they were noted.
TEST_F(TextureCacheTest, PreparedSpritesBeyondTheRastersHeldAtOnceAreAllMade) {
    TextureCache& cache = renderer->textures();
    cache.SetExactSizes(false);
    // 3000 x 3000 alone is over the bytes held at once; 2400 and 1500 together are too.
    const float sides[] = {3000.0f, 2400.0f, 40.0f, 1500.0f, 16.0f};
    ASSERT_GT(3000.0 * 3000.0 * 4.0, static_cast<double>(TextureCache::RASTERS_HELD));
    ASSERT_GT((2400.0 * 2400.0 + 1500.0 * 1500.0) * 4.0, static_cast<double>(TextureCache::RASTERS_HELD));
    for (float side : sides)
        cache.Prepare("red", side, side);
    ASSERT_EQ(cache.pendingCount(), std::size(sides));
    const size_t before = cache.rasterisations();
    cache.RasterisePending();
    EXPECT_EQ(cache.pendingCount(), 0u);
    EXPECT_EQ(cache.rasterisations() - before, std::size(sides));
    for (float side : sides) {
        const SpriteTexture* t = cache.Get("red", side, side);
        ASSERT_NE(t, nullptr) << side;
        EXPECT_GE(t->width, static_cast<int>(side)) << side;
        EXPECT_LE(t->width, static_cast<int>(side * 1.2f)) << side;
    }
    EXPECT_EQ(cache.rasterisations() - before, std::size(sides)) << "Get made nothing more";
}

// A picture that claims a size no screen needs (a side of half a billion pixels, from its view box
// or from its shapes) is refused with a line naming its file, not rasterised into gigabytes.
TEST_F(TextureCacheTest, AnSvgOfAnAbsurdSizeIsRefusedNamingItsFile) {
    struct Case {
        const char* name;
        const char* svg;
    };
    const Case cases[] = {
        {"tall_view", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 555555555"><rect/></svg>)"},
        {"wide_shapes",
         R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="555555555" height="1" fill="#f00"/></svg>)"},
    };
    test::TempDir dir;
    for (const Case& c : cases)
        test::TempDir::WriteFile(dir.File(std::string(c.name) + ".svg"), c.svg);
    test::ScopedRoots svgRoot(dir.root());
    TextureCache& cache = renderer->textures();
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_FALSE(cache.NaturalSize(c.name).has_value()) << c.name;
        EXPECT_EQ(cache.Get(c.name, 10.0f, 10.0f), nullptr) << c.name;
        EXPECT_EQ(log.Count(std::string(c.name) + ".svg"), 1) << c.name;
    }
}

TEST_F(TextureCacheTest, OverBudgetDropsTexturesNotUsedThisFrame) {
    TextureCache& cache = renderer->textures();
    cache.Get("red", 100, 100);
    cache.EndFrame();
    cache.Get("blue", 100, 100);
    size_t both = cache.textureBytes();
    cache.SetBudget(both - 1);
    cache.EndFrame();
    EXPECT_LT(cache.textureBytes(), both);
    // The red one (older) went; the blue one is still there, the red one comes back on demand.
    size_t before = cache.rasterisations();
    cache.Get("blue", 100, 100);
    EXPECT_EQ(cache.rasterisations(), before);
    EXPECT_NE(cache.Get("red", 100, 100), nullptr);
    EXPECT_EQ(cache.rasterisations(), before + 1);
}

TEST_F(TextureCacheTest, DroppingTheRemakeableKeepsPngsAndGivesTheSvgsPixelsBack) {
    TextureCache& cache = renderer->textures();
    cache.SetExactSizes(false);
    test::TempDir dir;
    ASSERT_TRUE(WritePlainPng(dir));
    {
        // Loaded from its own folder; the cache keeps it by name once loaded.
        test::ScopedRoots pngRoot(dir.root());
        ASSERT_NE(cache.Get("plain", 30.0f, 20.0f), nullptr);
    }
    const size_t mapped = SdlAllocator::MappedBlocks();
    const size_t png = cache.textureBytes();
    // Large enough for its pixels to be mapped on their own.
    const SpriteTexture* large = cache.Get("halves", 400.0f, 200.0f);
    ASSERT_NE(large, nullptr);
    const uint64_t serial = large->serial;
    ASSERT_NE(cache.Get("red", 100.0f, 100.0f), nullptr);
    EXPECT_EQ(cache.textureCount(), 3u);
    EXPECT_GT(SdlAllocator::MappedBlocks(), mapped);
    const uint64_t generation = cache.generation();

    cache.DropRemakeable();
    EXPECT_EQ(cache.textureCount(), 1u) << "a PNG cannot be made again";
    EXPECT_EQ(cache.textureBytes(), png);
    EXPECT_EQ(SdlAllocator::MappedBlocks(), mapped);
    EXPECT_GT(cache.generation(), generation);
    // Drawn again, an SVG is made anew.
    const size_t before = cache.rasterisations();
    const SpriteTexture* again = cache.Get("halves", 400.0f, 200.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->serial, serial);
    EXPECT_EQ(cache.rasterisations(), before + 1);
    EXPECT_EQ(cache.Get("plain", 30.0f, 20.0f)->width, 30);
    EXPECT_EQ(cache.rasterisations(), before + 1);
}

TEST_F(TextureCacheTest, TextCacheIsBoundedAndReusesRenderedTexts) {
    TextCache& cache = renderer->texts();
    const TextImage* hello = cache.Get("Hello", 36, false, 0, TextAlign::Left);
    ASSERT_NE(hello, nullptr);
    EXPECT_GT(hello->width, 36);
    EXPECT_GT(hello->height, 30);
    size_t renders = cache.renders();
    EXPECT_EQ(cache.Get("Hello", 36, false, 0, TextAlign::Left), hello);
    EXPECT_EQ(cache.renders(), renders);
    // Size, weight, wrap width and alignment each make a different image.
    const TextImage* bold = cache.Get("Hello", 36, true, 0, TextAlign::Left);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold->width, 0);
    EXPECT_EQ(cache.renders(), renders + 1);
    const TextImage* wrapped = cache.Get("Hello there, world", 36, false, 120, TextAlign::Left);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GT(wrapped->height, hello->height);
    EXPECT_EQ(cache.Get("", 36, false, 0, TextAlign::Left), nullptr);
}

TEST_F(TextureCacheTest, TextCacheKeepsAtMostItsCapacity) {
    // The engine's renderer keeps SDL_ttf started; this cache draws with a renderer of its own.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        TextCache cache(sdl, 4);
        for (int i = 0; i < 10; ++i)
            ASSERT_NE(cache.Get("text " + std::to_string(i), 40, false, 0, TextAlign::Left), nullptr);
        EXPECT_EQ(cache.size(), 4u);
        EXPECT_EQ(cache.renders(), 10u);
        cache.Get("text 9", 40, false, 0, TextAlign::Left);
        EXPECT_EQ(cache.renders(), 10u);
        cache.Get("text 0", 40, false, 0, TextAlign::Left);
        EXPECT_EQ(cache.renders(), 11u);
        EXPECT_EQ(cache.size(), 4u);
        // Fonts are cached by size, within their own bound.
        for (int size = 10; size < 10 + 2 * static_cast<int>(TextCache::FONT_CAPACITY); ++size)
            cache.Get("x", size, false, 0, TextAlign::Left);
        EXPECT_EQ(cache.openFonts(), TextCache::FONT_CAPACITY);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// An opaque sprite is copied without blending, yet still fades and turns over what lies beneath.
TEST_F(TextureCacheTest, OpaqueSpritesDrawLikeBlendedOnes) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        TextureCache textures(sdl);
        TextCache texts(sdl, 4);
        RenderContext context(sdl, textures, texts, 100, 100);
        auto pixel = [&](int x, int yUp) {
            SDL_RenderFlush(sdl);
            const auto* row =
                static_cast<const Uint8*>(target->pixels) + static_cast<size_t>(99 - yUp) * target->pitch;
            const Uint8* p = row + 4 * x;
            return test::Rgba{p[0], p[1], p[2], p[3]};
        };
        const Quad whole{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}};
        // Turned a quarter of the way round a half-turn: the corners of the screen stay uncovered.
        const float h = 70.7107f;
        const Quad turned{{{50, 50 - h}, {50 - h, 50}, {50, 50 + h}, {50 + h, 50}}};
        struct Case {
            const char* sprite;
            const Quad* quad;
            float alpha;
            int centreRed, centreBlue, cornerRed;
        };
        const Case cases[] = {
            {"blue", &whole, 1.0f, 0, 255, 0},     {"blue", &whole, 0.5f, 128, 128, 128},
            {"blue", &turned, 1.0f, 0, 255, 255},  {"blue", &turned, 0.5f, 128, 128, 255},
            {"halves", &whole, 1.0f, 255, 0, 255},
        };
        for (const Case& c : cases) {
            context.FillRect({0, 0, 100, 100}, Color{1.0f, 0.0f, 0.0f, 1.0f}, false);
            ASSERT_TRUE(context.DrawSprite(c.sprite, *c.quad, Color{1.0f, 1.0f, 1.0f, c.alpha}));
            const test::Rgba centre = pixel(25, 50);
            const test::Rgba corner = pixel(1, 98);
            EXPECT_TRUE(centre.Near(c.centreRed, 0, c.centreBlue, 8))
                << c.sprite << " " << c.alpha << ": " << centre.r << "," << centre.g << "," << centre.b;
            EXPECT_TRUE(
                corner.Near(c.cornerRed, 0, c.sprite == std::string("blue") ? 255 - c.cornerRed : 0, 8))
                << c.sprite << " " << c.alpha << " corner: " << corner.r << "," << corner.g << ","
                << corner.b;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// Allocates blocks of many sizes filled with a pattern and frees them, for what comes next to reuse.
void LeaveOnTheHeap(unsigned char pattern) {
    std::vector<void*> blocks;
    for (size_t size = 16; size < (size_t{1} << 18); size = size * 5 / 4 + 1) {
        for (int copy = 0; copy < 4; ++copy) {
            void* block = std::malloc(size);
            ASSERT_NE(block, nullptr);
            // Written through volatile so the compiler keeps the pattern.
            auto* bytes = static_cast<volatile unsigned char*>(block);
            for (size_t i = 0; i < size; i += 4)
                bytes[i] = pattern;
            blocks.push_back(block);
        }
    }
    for (void* block : blocks)
        std::free(block);
}

// The pixels of a dashed ring rasterised at every step from a quarter to twice its size, each drawn
// scaled and tinted as the recap draws its medal slots; and how many show the outline's colour.
struct DashedRings {
    std::vector<uint32_t> pixels;
    int outline = 0;
};

DashedRings DrawDashedRings() {
    constexpr int SIDE = 420;
    DashedRings out;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    if (sdl == nullptr)
        return out;
    {
        TextureCache textures(sdl);
        for (int step = -8; step <= 4; ++step) {
            const float side = 190.0f * TextureCache::StepScale(step);
            const SpriteTexture* t = textures.Get("dashed", side, side);
            if (t == nullptr)
                break;
            SDL_SetRenderDrawColor(sdl, 90, 90, 90, 255);
            SDL_RenderClear(sdl);
            SDL_SetTextureColorMod(t->texture, 230, 240, 255);
            const SDL_FRect dst{3.5f, 2.0f, side * 0.79f, side * 0.79f};
            SDL_RenderCopyExF(sdl, t->texture, nullptr, &dst, 0.0, nullptr, SDL_FLIP_NONE);
            SDL_RenderFlush(sdl);
            for (int y = 0; y < SIDE; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const Uint8*>(target->pixels) + static_cast<size_t>(y) * target->pitch);
                out.pixels.insert(out.pixels.end(), row, row + SIDE);
                for (int x = 0; x < SIDE; ++x) {
                    const auto* p = reinterpret_cast<const Uint8*>(row + x);
                    out.outline +=
                        test::Rgba{p[0], p[1], p[2], p[3]}.Near(0x40 * 230 / 255, 0xc0 * 240 / 255, 0xf0, 24);
                }
            }
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    return out;
}

// A dashed outline comes out the same whatever the heap held before: SDL_image's rasteriser reads
// memory it never wrote for the last dash, and SDL's allocations are zeroed for it.
TEST_F(TextureCacheTest, ADashedOutlineRastersTheSameAfterAnyAllocationHistory) {
    LeaveOnTheHeap(0x00);
    const DashedRings clean = DrawDashedRings();
    ASSERT_EQ(clean.pixels.size(), size_t{13} * 420 * 420);
    // The dashes are there: about a fifth of the ring's circumference at each of 13 sizes.
    EXPECT_GT(clean.outline, 2000);
    for (unsigned char pattern : {0xff, 0x5a, 0x00}) {
        LeaveOnTheHeap(pattern);
        const DashedRings again = DrawDashedRings();
        ASSERT_EQ(again.pixels.size(), clean.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < clean.pixels.size(); ++i)
            differing += clean.pixels[i] != again.pixels[i];
        EXPECT_EQ(differing, 0u) << "after a heap left with 0x" << std::hex << int{pattern};
    }
}

} // namespace
} // namespace engine
