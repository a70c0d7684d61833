/*
 * Checks that sprites and fills which hold still are drawn from a per-camera cache without
 * changing the picture, and that whatever moves, changes or lies over something moving is drawn
 * afresh. Most tests run a whole engine, take one screenshot per frame and compare pixels together
 * with the cache's own counts of cached commands and rebuilds. Stillness builds up over frames, so
 * the number and order of shots is part of each such test. The last tests drive the cache, the
 * command bounds and the overlap test directly, without an engine.
 */
#include "engine/render/LayerCache.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::Picture;

constexpr float FRAME = 1.0f / 60.0f;

// A 108 x 192 screen under a camera of size 5 at the origin: 19.2 pixels per unit, the world point
// (0, 0) at pixel (54, 96).
class LayerCacheTest : public ::testing::Test {
protected:
    // The engine owns the renderer and the pointer kept here is only borrowed. The background of
    // 0.2 appears in the shots as 0.2 * 255 = 51 in each channel.
    void SetUp() override {
        renderer = engine.AddSystem(std::make_unique<Renderer>(RendererSettings{true, 108, 192, ""}));
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<Camera>();
        camera->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1.0f});
    }
    // The default size of 2 units covers 38.4 pixels a side. The sprite's name also names its
    // object.
    SpriteRenderer* AddSprite(const char* sprite, Vec3 position, int order = 0, Vec2 size = {2.0f, 2.0f}) {
        GameObject* go = GameObject::Create(sprite);
        go->transform().SetPosition(position);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->SetSprite(sprite);
        s->SetSize(size);
        s->SetSortingOrder(order);
        return s;
    }
    // The request comes before the tick, so that the frame drawn by this tick is the one written.
    // Each call advances the engine by exactly one frame, which also counts towards holding still.
    std::string Shoot(const std::string& name) {
        std::string file = dir.File(name + ".png");
        renderer->RequestScreenshot(file);
        engine.Tick(FRAME);
        return file;
    }
    // Gives 0 both for a camera without a cache and for a cache that served nothing; a test that
    // must tell these apart asks the renderer itself.
    size_t Cached() const {
        const LayerCache* cache = renderer->layerCache(*camera);
        return cache != nullptr ? cache->cachedLastFrame() : 0;
    }
    // Walks the size of the first picture, so both must be equally large. The tolerance is 0: a
    // channel off by one makes the pixel count as different. Alpha is not compared.
    static int Differences(const Picture& a, const Picture& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                test::Rgba p = a.At(x, y);
                if (!b.At(x, y).Near(p.r, p.g, p.b, 0))
                    ++count;
            }
        }
        return count;
    }

    // Members are destroyed in reverse order, so the engine goes before the temporary folder and
    // the data roots it was used with.
    test::ScopedRoots roots{test::RenderTestData()};
    test::TempDir dir;
    Engine engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

// The first shot is drawn directly and the third comes from the cache, so comparing the two sets
// the cached path against the direct one.
TEST_F(LayerCacheTest, StillSpritesComeFromTheCacheAndLookAsDrawnDirectly) {
    AddSprite("red", {-1.5f, 0.0f, 0.0f});
    AddSprite("blue", {1.5f, 1.0f, 0.0f});
    Picture direct(Shoot("1"));
    EXPECT_EQ(Cached(), 0u) << "nothing has held still yet";
    Shoot("2");
    Picture cached(Shoot("3"));
    // The clearing fill and both sprites.
    EXPECT_EQ(Cached(), 3u);
    ASSERT_TRUE(direct.ok() && cached.ok());
    EXPECT_EQ(Differences(direct, cached), 0);
}

TEST_F(LayerCacheTest, AMovedSpriteIsDrawnWhereItIsNow) {
    SpriteRenderer* red = AddSprite("red", {-1.5f, 0.0f, 0.0f});
    AddSprite("blue", {1.5f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        Shoot("still" + std::to_string(i));
    ASSERT_EQ(Cached(), 3u);
    red->transform().SetPosition({-1.5f, 3.0f, 0.0f});
    Picture moved(Shoot("moved"));
    ASSERT_TRUE(moved.ok());
    // Offsets are world units times 19.2, rounded: 1.5 units are 28.8, so 29 pixels, and 3 units
    // are 57.6, so 58. Rows count upwards here, as world y does.
    EXPECT_TRUE(moved.At(54 - 29, 96).Near(51, 51, 51)) << "where it was";
    EXPECT_TRUE(moved.At(54 - 29, 96 + 58).Near(255, 0, 0)) << "where it is";
    EXPECT_TRUE(moved.At(54 + 29, 96).Near(0, 0, 255));
    EXPECT_EQ(Cached(), 2u) << "the blue sprite and the fill held still";
    // A changed colour is a change too.
    red->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    Picture faded(Shoot("faded"));
    // Red at half alpha over 51 gives (255 + 51) / 2 = 153 in red and 51 / 2 = 25.5 in the other
    // channels; the tolerance of 12 leaves room for rounding.
    EXPECT_TRUE(faded.At(54 - 29, 96 + 58).Near(153, 25, 25, 12)) << "half over the grey background";
}

TEST_F(LayerCacheTest, WhatLiesOverSomethingMovingIsNotCachedButWhatLiesBesideItIs) {
    // The green strip behind moves every frame; red over it must stay over it.
    SpriteRenderer* green = AddSprite("green", {0.0f, 0.0f, 0.0f}, -1, {3.0f, 1.0f});
    AddSprite("red", {0.0f, 0.0f, 0.0f}, 1, {1.0f, 1.0f});
    AddSprite("blue", {0.0f, 3.5f, 0.0f}, 1, {1.0f, 1.0f});
    std::string last;
    for (int i = 0; i < 6; ++i) {
        // Each step is 0.05 * 19.2 = 0.96 pixels, so the strip never holds still. In the last
        // frame its centre is 4.8 pixels right of the middle and it spans x 30 to 87, which keeps
        // the probe at 74 on the strip and clear of the red square, which ends near 63.
        green->transform().SetPosition({0.05f * static_cast<float>(i), 0.0f, 0.0f});
        last = Shoot("frame" + std::to_string(i));
    }
    Picture shot(last);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(shot.At(54, 96).Near(255, 0, 0)) << "red over the moving strip";
    EXPECT_TRUE(shot.At(54 + 20, 96).Near(0, 255, 0)) << "the strip beside it";
    EXPECT_TRUE(shot.At(54, 96 + 67).Near(0, 0, 255));
    EXPECT_EQ(Cached(), 2u) << "the fill and the blue sprite";
}

TEST_F(LayerCacheTest, ACameraThatSlidesKeepsItsCacheAndShowsTheSpritesWhereTheyAreSeen) {
    AddSprite("red", {-1.5f, 0.0f, 0.0f});
    AddSprite("blue", {1.5f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        Shoot("still" + std::to_string(i));
    // Taken after the cache has filled, so that a later difference can come only from the camera's
    // move.
    const size_t rebuilds = renderer->layerCache(*camera)->rebuilds();
    // Half a unit up: 9.6 pixels, so the sprites are seen 9.6 pixels lower.
    camera->transform().SetPosition({0.0f, 0.5f, -10.0f});
    Picture slid(Shoot("slid"));
    ASSERT_TRUE(slid.ok());
    EXPECT_EQ(Cached(), 3u);
    EXPECT_EQ(renderer->layerCache(*camera)->rebuilds(), rebuilds) << "copied from further along";
    // The red sprite now spans y 67 to 105: its old top rows show the background.
    EXPECT_TRUE(slid.At(54 - 29, 70).Near(255, 0, 0));
    EXPECT_TRUE(slid.At(54 - 29, 110).Near(51, 51, 51));
    EXPECT_TRUE(slid.At(54 + 29, 70).Near(0, 0, 255));
    // Too far for the cache's margin: drawn again, still right.
    camera->transform().SetPosition({0.0f, 5.0f, -10.0f});
    Picture far(Shoot("far"));
    // Five units up is 96 pixels, which puts the sprites' centres on row 0 with their lower halves
    // cut off; row 96, where they were, shows background.
    EXPECT_TRUE(far.At(54 - 29, 96 - 96).Near(255, 0, 0));
    EXPECT_TRUE(far.At(54 - 29, 96).Near(51, 51, 51));
}

// A cache that holds is drawn again for what has settled since only when that is worth a rebuild:
// a speck is left to be drawn live, a large sprite is taken in.
TEST_F(LayerCacheTest, ACacheInUseIsDrawnAgainOnlyForWhatPaysForIt) {
    AddSprite("red", {-1.5f, 0.0f, 0.0f});
    AddSprite("blue", {1.5f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        Shoot("still" + std::to_string(i));
    ASSERT_EQ(Cached(), 3u);
    const size_t rebuilds = renderer->layerCache(*camera)->rebuilds();
    AddSprite("green", {0.0f, 3.0f, 0.0f}, 1, {0.3f, 0.3f});
    std::string last;
    // Three frames were enough to fill the cache at the start, so after 70 the speck of 0.3 * 19.2
    // = 5.76 pixels a side is left out for its size, not for lack of stillness.
    for (int i = 0; i < 70; ++i)
        last = Shoot("speck" + std::to_string(i));
    EXPECT_EQ(renderer->layerCache(*camera)->rebuilds(), rebuilds) << "six pixels square";
    EXPECT_EQ(Cached(), 3u);
    Picture speck(last);
    ASSERT_TRUE(speck.ok());
    EXPECT_TRUE(speck.At(54, 96 + 58).Near(0, 255, 0)) << "drawn live";

    AddSprite("green", {0.0f, -3.0f, 0.0f}, 1, {3.0f, 2.0f});
    for (int i = 0; i < 70; ++i)
        last = Shoot("large" + std::to_string(i));
    // Exactly one rebuild: the large sprite, about 58 by 38 pixels, triggers it, and the speck
    // comes along because the cache is being redrawn anyway. That makes the fill, red, blue and
    // two greens.
    EXPECT_EQ(renderer->layerCache(*camera)->rebuilds(), rebuilds + 1);
    EXPECT_EQ(Cached(), 5u) << "both green sprites, taken in with the large one";
    Picture large(last);
    ASSERT_TRUE(large.ok());
    EXPECT_TRUE(large.At(54, 96 + 58).Near(0, 255, 0));
    EXPECT_TRUE(large.At(54 + 20, 96 - 58).Near(0, 255, 0));
}

// Three still frames would fill a cache if there were one. The pointer is checked rather than the
// count, which would be 0 for an empty cache too.
TEST_F(LayerCacheTest, ACameraThatDoesNotClearDrawsWithoutACache) {
    camera->SetClearFlags(CameraClearFlags::Depth);
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    Shoot("1");
    Shoot("2");
    Picture shot(Shoot("3"));
    EXPECT_TRUE(shot.At(54, 96).Near(255, 0, 0));
    EXPECT_EQ(renderer->layerCache(*camera), nullptr);
}

// A sprite texture freed and made again at the same address comes with a new serial: the cache does
// not take the new picture for the old one it holds.
TEST(LayerCacheSerialTest, ATextureMadeAgainAtAFreedOnesAddressIsNotTakenForIt) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 8, 8);
    // Rewrites the pixels in place, so the texture keeps its address while its picture changes;
    // this stands in for a texture freed and made again there.
    auto paint = [&](Uint32 colour) {
        std::vector<Uint32> pixels(64, colour);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 8 * 4);
    };
    // Two calls give equal commands except for the serial, so the serial alone can tell the cache
    // that the picture is another. Bounds are worked out from the other fields and are therefore
    // computed after those are set.
    auto list = [&](uint64_t serial) {
        DrawList l;
        DrawCommand clear;
        clear.kind = DrawCommand::Kind::Fill;
        clear.blend = SDL_BLENDMODE_NONE;
        clear.cacheable = true;
        clear.color = {0, 0, 0, 255};
        clear.dst = {0, 0, 32, 32};
        clear.ComputeBounds();
        l.Add(clear);
        DrawCommand copy;
        copy.kind = DrawCommand::Kind::Copy;
        copy.cacheable = true;
        copy.texture = texture;
        copy.serial = serial;
        copy.src = {0, 0, 8, 8};
        copy.dst = {4, 4, 8, 8};
        copy.ComputeBounds();
        l.Add(copy);
        return l;
    };
    LayerCache cache;
    const SDL_Rect area{0, 0, 32, 32};
    paint(0xFFFF0000u);
    for (int frame = 0; frame < 3; ++frame)
        cache.Draw(sdl, list(1), area, SDL_FPoint{0, 0});
    ASSERT_EQ(cache.cachedLastFrame(), 2u);
    // The same address, another picture.
    paint(0xFF0000FFu);
    cache.Draw(sdl, list(2), area, SDL_FPoint{0, 0});
    // SDL may queue drawing, so the surface is read only after a flush. Pixel (8, 8) lies inside
    // the copy, which covers 4 to 12 both ways; the mask drops alpha.
    SDL_RenderFlush(sdl);
    EXPECT_EQ(static_cast<const Uint32*>(screen->pixels)[8 * 32 + 8] & 0xFFFFFFu, 0x0000FFu);
    // The texture belongs to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
}

struct BoundsCase {
    const char* name;
    DrawCommand::Kind kind;
    double angle;
    SDL_RendererFlip flip;
    // Expected bounds without the margin.
    float x0, y0, x1, y1;
};

class DrawCommandBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(DrawCommandBoundsTest, CoverTheVisiblePixelsAlone) {
    const BoundsCase& c = GetParam();
    // A 100 x 100 image whose left half alone is visible, copied onto (10, 10)-(110, 110).
    DrawCommand command;
    command.kind = c.kind;
    command.src = {0, 0, 100, 100};
    command.dst = {10.0f, 10.0f, 100.0f, 100.0f};
    command.content = {0, 0, 50, 100};
    command.angle = c.angle;
    command.flip = c.flip;
    command.ComputeBounds();
    const SDL_FRect& b = command.bounds;
    // The bounds carry a margin of 2 pixels on every side. For Plain, x runs from 10 - 2 = 8 to 60
    // + 2 = 62.
    EXPECT_NEAR(b.x, c.x0 - 2.0f, 0.01f);
    EXPECT_NEAR(b.y, c.y0 - 2.0f, 0.01f);
    EXPECT_NEAR(b.x + b.w, c.x1 + 2.0f, 0.01f);
    EXPECT_NEAR(b.y + b.h, c.y1 + 2.0f, 0.01f);
}

// Turns and flips go about the centre of the whole target, (60, 60), not of the visible half.
// Mirrored therefore moves the half from x 10-60 to 60-110, and a half turn ends in the same
// place.
INSTANTIATE_TEST_SUITE_P(
    Copies, DrawCommandBoundsTest,
    ::testing::Values(
        BoundsCase{"Plain", DrawCommand::Kind::Copy, 0.0, SDL_FLIP_NONE, 10, 10, 60, 110},
        BoundsCase{"Mirrored", DrawCommand::Kind::CopyEx, 0.0, SDL_FLIP_HORIZONTAL, 60, 10, 110, 110},
        // SDL turns clockwise on the screen: the left half goes to the top.
        BoundsCase{"QuarterTurn", DrawCommand::Kind::CopyEx, 90.0, SDL_FLIP_NONE, 10, 10, 110, 60},
        BoundsCase{"HalfTurn", DrawCommand::Kind::CopyEx, 180.0, SDL_FLIP_NONE, 60, 10, 110, 110}),
    [](const auto& info) { return std::string(info.param.name); });

// A rectangle from 0 with width 10 covers pixels 0 to 9, so one starting at 9 shares a pixel with
// it and one starting at 10 does not.
TEST(DrawListTest, OverlapNeedsACommonPixel) {
    EXPECT_TRUE(DrawList::Overlap({0, 0, 10, 10}, {9, 9, 10, 10}));
    EXPECT_FALSE(DrawList::Overlap({0, 0, 10, 10}, {10, 0, 10, 10})) << "touching edges";
    EXPECT_FALSE(DrawList::Overlap({0, 0, 10, 10}, {0, 20, 10, 10}));
}

} // namespace
} // namespace engine
