#include "engine/render/SoftwareQuads.h"

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int SIZE = 64;

// A 16 x 12 texture in four blocks: opaque red, half-transparent green, clear, opaque white.
SDL_Surface* Pattern() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool left = x < 8;
            const bool top = y < 6;
            p[y * (s->pitch / 4) + x] =
                top ? (left ? 0xFFFF0000u : 0x8000FF00u) : (left ? 0x00123456u : 0xFFFFFFFFu);
        }
    return s;
}

SDL_Surface* Backdrop() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 60, 200, 255));
    return s;
}

struct QuadCase {
    std::string name;
    float degrees;
    bool mirrored;
    SDL_BlendMode blend;
    SDL_Color tint;
    // Of a quad shaded across: the colour of each corner, lower left, upper left, upper right, lower right.
    std::vector<SDL_Color> corners{};
};

void PrintTo(const QuadCase& c, std::ostream* os) {
    *os << c.name;
}

// The quad of a 48 x 36 rectangle turned about (32, 32), as RenderContext makes them.
DrawCommand Command(const QuadCase& c, SDL_Texture* texture) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.texture = texture;
    command.blend = c.blend;
    const float r = c.degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    const SDL_FPoint corners[4] = {{-24, 18}, {-24, -18}, {24, -18}, {24, 18}};
    const float u0 = c.mirrored ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    const SDL_FPoint uvs[4] = {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}};
    for (int i = 0; i < 4; ++i)
        command.vertices[i] = SDL_Vertex{
            {32.3f + corners[i].x * cs - corners[i].y * sn, 31.8f + corners[i].x * sn + corners[i].y * cs},
            c.corners.empty() ? c.tint : c.corners[static_cast<size_t>(i)],
            uvs[i]};
    return command;
}

// Pixels of `actual` off `expected` by more than `tolerance` in a channel, among those away from the
// rectangle's outline and its blocks' edges, where renderers round a pixel's centre apart; into
// `compared`, how many were compared.
int Differing(const SDL_Surface* expected, const SDL_Surface* actual, const DrawCommand& command,
              int& compared, int tolerance = 2) {
    // Where each pixel's centre falls on the rectangle, as a (across) and b (down) from 0 to 1.
    const SDL_FPoint o = command.vertices[1].position; // the image's top left
    const SDL_FPoint across{command.vertices[2].position.x - o.x, command.vertices[2].position.y - o.y};
    const SDL_FPoint down{command.vertices[0].position.x - o.x, command.vertices[0].position.y - o.y};
    const float det = across.x * down.y - across.y * down.x;
    auto nearest = [](float t) { return std::min({std::fabs(t), std::fabs(t - 0.5f), std::fabs(t - 1.0f)}); };
    int differing = 0;
    const auto* e = static_cast<const Uint8*>(expected->pixels);
    const auto* a = static_cast<const Uint8*>(actual->pixels);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float px = static_cast<float>(x) + 0.5f - o.x;
            const float py = static_cast<float>(y) + 0.5f - o.y;
            const float u = (px * down.y - py * down.x) / det;
            const float v = (across.x * py - across.y * px) / det;
            // Near the outline or a block's edge the two round apart: SDL's fixed-point walk strays
            // up to some two pixels there.
            if (nearest(u) * 48.0f < 3.0f || nearest(v) * 36.0f < 3.0f)
                continue;
            ++compared;
            const int i = (y * SIZE + x) * 4;
            for (int k = 0; k < 4; ++k)
                if (std::abs(e[i + k] - a[i + k]) > tolerance) {
                    ++differing;
                    break;
                }
        }
    }
    return differing;
}

// The walk draws what SDL's own software geometry draws: the same blocks, colours and blending,
// differing only along the edges where the two round a pixel's centre differently.
void ExpectAsSdlGeometryDraws(const QuadCase& c, int tolerance = 2) {
    SDL_Surface* pattern = Pattern();
    SDL_Surface* expected = Backdrop();
    SDL_Surface* actual = Backdrop();
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, pattern);
    SDL_SetTextureBlendMode(texture, c.blend);
    const DrawCommand command = Command(c, texture);
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, texture, command.vertices, 4, INDICES, 6);
    SDL_RenderFlush(sdl);

    ASSERT_TRUE(SoftwareQuads::Rasterise(actual, SDL_Rect{0, 0, SIZE, SIZE}, command,
                                         static_cast<const Uint32*>(pattern->pixels), pattern->pitch,
                                         pattern->w, pattern->h));
    int compared = 0;
    const int differing = Differing(expected, actual, command, compared, tolerance);
    EXPECT_GT(compared, 2000);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels compared";
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(actual);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(pattern);
}

class SoftwareQuadsTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(SoftwareQuadsTest, DrawsWhatSdlGeometryDraws) {
    ExpectAsSdlGeometryDraws(GetParam());
}

// A quad whose corners differ is shaded across each of its two triangles, as SDL shades them. SDL
// takes a pixel's colour at its corner, the walk at its centre: half a pixel across and half down
// come to at most 7 levels of the steepest shading here (255 over 36 pixels each way). With the
// quad split along its other diagonal, hundreds of pixels differ by more.
TEST(SoftwareQuadsShadingTest, ShadesCornersAsSdlGeometryDoes) {
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Color sky{60, 200, 255, 255};
    const SDL_Color faded{255, 120, 0, 70};
    const std::vector<QuadCase> cases = {
        {"TopToBottom", 30.0f, false, SDL_BLENDMODE_BLEND, white, {white, sky, sky, white}},
        {"EveryCornerItsOwn", 200.0f, true, SDL_BLENDMODE_BLEND, white, {white, sky, faded, {0, 0, 0, 255}}},
        {"AddedAcross", 75.0f, false, SDL_BLENDMODE_ADD, white, {faded, white, sky, faded}},
        {"OpaqueCorners",
         200.0f,
         true,
         SDL_BLENDMODE_BLEND,
         white,
         {white, sky, {255, 0, 0, 255}, {0, 0, 0, 255}}},
        {"FadedEvenly", 200.0f, true, SDL_BLENDMODE_BLEND, white, {faded, faded, sky, sky}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAsSdlGeometryDraws(c, 7);
    }
}

// SDL's own software renderer and one the walk draws for, each over a backdrop, with the pattern as
// a texture of each: SDL's tinted and blended as asked, the walk's streaming.
struct SideBySide {
    SideBySide(SDL_BlendMode blend, SDL_Color tint)
        : pattern(Pattern()), expected(Backdrop()), actual(Backdrop()),
          reference(SDL_CreateSoftwareRenderer(expected)), walked(SDL_CreateSoftwareRenderer(actual)),
          still(SDL_CreateTextureFromSurface(reference, pattern)) {
        SoftwareQuads::Attach(walked, actual);
        streaming = SoftwareQuads::Texture(walked, pattern);
        SDL_SetTextureBlendMode(still, blend);
        SDL_SetTextureColorMod(still, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(still, tint.a);
    }
    ~SideBySide() {
        SoftwareQuads::Detach(walked);
        SDL_DestroyTexture(streaming);
        SDL_DestroyTexture(still);
        SDL_DestroyRenderer(walked);
        SDL_DestroyRenderer(reference);
        SDL_FreeSurface(actual);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(pattern);
    }
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;

    SDL_Surface* pattern;
    SDL_Surface* expected;
    SDL_Surface* actual;
    SDL_Renderer* reference;
    SDL_Renderer* walked;
    SDL_Texture* still;
    SDL_Texture* streaming = nullptr;
};

// A copy turned, mirrored or scaled, walked as the quad it covers, lands where SDL's own copy does.
TEST_P(SoftwareQuadsTest, DrawsACopyWhereSdlCopiesIt) {
    const QuadCase& c = GetParam();
    SideBySide pair(c.blend, c.tint);
    DrawCommand copy;
    copy.kind = DrawCommand::Kind::CopyEx;
    copy.texture = pair.streaming;
    copy.blend = c.blend;
    copy.color = c.tint;
    copy.src = {0, 0, pair.pattern->w, pair.pattern->h};
    copy.dst = {32.3f - 24.0f, 31.8f - 18.0f, 48.0f, 36.0f};
    copy.angle = c.degrees;
    copy.flip = c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    SDL_RenderCopyExF(pair.reference, pair.still, &copy.src, &copy.dst, copy.angle, nullptr, copy.flip);
    SDL_RenderFlush(pair.reference);
    ASSERT_TRUE(SoftwareQuads::DrawCopy(pair.walked, copy));

    int compared = 0;
    const int differing = Differing(pair.expected, pair.actual, Command(c, pair.streaming), compared);
    EXPECT_GT(compared, 2000);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels compared";
}

INSTANTIATE_TEST_SUITE_P(
    Quads, SoftwareQuadsTest,
    ::testing::Values(QuadCase{"Upright", 0.0f, false, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
                      QuadCase{"Turned", 30.0f, false, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
                      QuadCase{"QuarterTurnTinted", 90.0f, false, SDL_BLENDMODE_BLEND, {255, 128, 64, 200}},
                      QuadCase{"MirroredFaded", 217.0f, true, SDL_BLENDMODE_BLEND, {255, 255, 255, 90}},
                      QuadCase{"Added", 145.0f, false, SDL_BLENDMODE_ADD, {200, 255, 255, 160}}),
    [](const ::testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

// An upright copy at its own size, tinted or faded, blended, added or copied, lands where SDL's own
// copy lands, whole pixels cut from a fractional corner as SDL cuts them, and keeps to the clip.
TEST(SoftwareQuadsUprightTest, LaysAnUprightCopyWhereSdlCopiesIt) {
    struct Case {
        const char* name;
        SDL_FPoint at;
        SDL_BlendMode blend;
        SDL_Color tint;
    };
    const Case cases[] = {
        {"Plain", {10.0f, 7.0f}, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
        {"FractionalTinted", {20.7f, 30.2f}, SDL_BLENDMODE_BLEND, {255, 128, 64, 255}},
        {"FadedOffTheLeft", {-5.6f, 40.9f}, SDL_BLENDMODE_BLEND, {255, 255, 255, 90}},
        {"AddedOffTheBottom", {30.0f, 57.5f}, SDL_BLENDMODE_ADD, {200, 255, 255, 160}},
        {"CopiedIntoTheClipCorner", {50.0f, 50.0f}, SDL_BLENDMODE_NONE, {255, 255, 255, 255}},
    };
    const SDL_Rect clip{2, 3, 56, 56};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SideBySide pair(c.blend, c.tint);
        SDL_RenderSetClipRect(pair.reference, &clip);
        SDL_RenderSetClipRect(pair.walked, &clip);
        // A part of the texture, as a sprite sheet's frame is.
        DrawCommand copy;
        copy.kind = DrawCommand::Kind::CopyEx;
        copy.texture = pair.streaming;
        copy.blend = c.blend;
        copy.color = c.tint;
        copy.src = {2, 1, 13, 10};
        copy.dst = {c.at.x, c.at.y, 13.0f, 10.0f};
        SDL_RenderCopyF(pair.reference, pair.still, &copy.src, &copy.dst);
        SDL_RenderFlush(pair.reference);
        ASSERT_TRUE(SoftwareQuads::DrawUpright(pair.walked, copy, static_cast<int>(c.at.x),
                                               static_cast<int>(c.at.y)));

        int differing = 0;
        int changed = 0;
        SDL_Surface* untouched = Backdrop();
        const auto* e = static_cast<const Uint8*>(pair.expected->pixels);
        const auto* a = static_cast<const Uint8*>(pair.actual->pixels);
        const auto* u = static_cast<const Uint8*>(untouched->pixels);
        for (int i = 0; i < SIZE * SIZE * 4; i += 4) {
            bool off = false;
            for (int k = 0; k < 3; ++k)
                off = off || std::abs(e[i + k] - a[i + k]) > 2;
            differing += off ? 1 : 0;
            changed += e[i] != u[i] || e[i + 1] != u[i + 1] || e[i + 2] != u[i + 2] ? 1 : 0;
        }
        SDL_FreeSurface(untouched);
        EXPECT_GT(changed, 20);
        EXPECT_EQ(differing, 0) << "of " << changed << " pixels SDL changed";
    }
}

// An opaque fill sets the very pixels SDL's own fill sets, its fractional corner and size cut as
// SDL cuts them, within the clip; a translucent one is left to SDL.
TEST(SoftwareQuadsFillTest, FillsThePixelsSdlFills) {
    const SDL_FRect rects[] = {{3.0f, 4.0f, 20.0f, 10.0f},
                               {10.7f, 20.2f, 15.9f, 8.5f},
                               {-6.5f, 50.0f, 30.0f, 30.0f},
                               {40.0f, -3.0f, 0.4f, 12.0f}};
    const SDL_Rect clip{2, 3, 56, 56};
    for (SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
        SideBySide pair(blend, {255, 255, 255, 255});
        SDL_RenderSetClipRect(pair.reference, &clip);
        SDL_RenderSetClipRect(pair.walked, &clip);
        SDL_SetRenderDrawBlendMode(pair.reference, blend);
        SDL_SetRenderDrawColor(pair.reference, 250, 120, 30, 255);
        for (const SDL_FRect& r : rects) {
            SDL_RenderFillRectF(pair.reference, &r);
            DrawCommand fill;
            fill.kind = DrawCommand::Kind::Fill;
            fill.blend = blend;
            fill.color = {250, 120, 30, 255};
            fill.dst = r;
            EXPECT_TRUE(SoftwareQuads::DrawFill(pair.walked, fill));
        }
        SDL_RenderFlush(pair.reference);
        const auto* e = static_cast<const Uint8*>(pair.expected->pixels);
        const auto* a = static_cast<const Uint8*>(pair.actual->pixels);
        EXPECT_TRUE(std::equal(e, e + SIZE * SIZE * 4, a)) << "blend mode " << blend;
        SDL_Surface* untouched = Backdrop();
        EXPECT_FALSE(std::equal(e, e + SIZE * SIZE * 4, static_cast<const Uint8*>(untouched->pixels)));
        SDL_FreeSurface(untouched);

        DrawCommand translucent;
        translucent.kind = DrawCommand::Kind::Fill;
        translucent.blend = SDL_BLENDMODE_BLEND;
        translucent.color = {0, 0, 0, 128};
        translucent.dst = {0.0f, 0.0f, 10.0f, 10.0f};
        EXPECT_FALSE(SoftwareQuads::DrawFill(pair.walked, translucent));
    }
}

// Nothing outside the clip changes; what the walk cannot draw as asked it leaves alone.
TEST(SoftwareQuadsLimitsTest, KeepsToTheClipAndRefusesWhatItCannotDraw) {
    SDL_Surface* pattern = Pattern();
    SDL_Surface* target = Backdrop();
    SDL_Surface* untouched = Backdrop();
    const auto* pixels = static_cast<const Uint32*>(pattern->pixels);
    auto Same = [&](const SDL_Rect& where) {
        for (int y = where.y; y < where.y + where.h; ++y)
            for (int x = where.x; x < where.x + where.w; ++x)
                if (static_cast<const Uint32*>(target->pixels)[y * SIZE + x] !=
                    static_cast<const Uint32*>(untouched->pixels)[y * SIZE + x])
                    return false;
        return true;
    };
    auto texture = reinterpret_cast<SDL_Texture*>(pattern); // only compared with null
    const QuadCase turned{"", 30.0f, false, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}};

    ASSERT_TRUE(SoftwareQuads::Rasterise(target, SDL_Rect{0, 0, 32, SIZE}, Command(turned, texture), pixels,
                                         pattern->pitch, pattern->w, pattern->h));
    EXPECT_TRUE(Same(SDL_Rect{32, 0, 32, SIZE}));
    EXPECT_FALSE(Same(SDL_Rect{0, 0, 32, SIZE}));

    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 40, 60, 200, 255));
    DrawCommand modulated = Command(turned, texture);
    modulated.blend = SDL_BLENDMODE_MOD;
    DrawCommand untextured = Command(turned, nullptr);
    DrawCommand folded = Command(turned, texture);
    folded.vertices[2].position.x += 5.0f;
    for (const DrawCommand* refused : {&modulated, &untextured, &folded})
        EXPECT_FALSE(SoftwareQuads::Rasterise(target, SDL_Rect{0, 0, SIZE, SIZE}, *refused, pixels,
                                              pattern->pitch, pattern->w, pattern->h));
    EXPECT_TRUE(Same(SDL_Rect{0, 0, SIZE, SIZE}));
    SDL_FreeSurface(untouched);
    SDL_FreeSurface(target);
    SDL_FreeSurface(pattern);
}

// Through a software renderer it draws from streaming textures into the attached surface, after what
// SDL has queued; static textures, render targets and renderers not attached are left to SDL.
TEST(SoftwareQuadsLimitsTest, DrawsOnlyWhereItCanReadAndWriteThePixels) {
    SDL_Surface* target = Backdrop();
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* pattern = Pattern();
    SDL_Texture* streaming =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pattern->w, pattern->h);
    SDL_UpdateTexture(streaming, nullptr, pattern->pixels, pattern->pitch);
    SDL_Texture* still = SDL_CreateTextureFromSurface(sdl, pattern);
    const QuadCase turned{"", 30.0f, false, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}};
    // Inside the opaque red block.
    const Uint32* pixel = static_cast<const Uint32*>(target->pixels) + 18 * SIZE + 26;

    EXPECT_FALSE(SoftwareQuads::Draw(sdl, Command(turned, streaming))); // not attached
    SoftwareQuads::Attach(sdl, target);
    EXPECT_FALSE(SoftwareQuads::Draw(sdl, Command(turned, still)));
    SDL_Texture* offscreen = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
    SDL_SetRenderTarget(sdl, offscreen);
    EXPECT_FALSE(SoftwareQuads::Draw(sdl, Command(turned, streaming)));
    SDL_SetRenderTarget(sdl, nullptr);

    // A fill still queued lands first, then the quad over it.
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    EXPECT_TRUE(SoftwareQuads::Draw(sdl, Command(turned, streaming)));
    EXPECT_EQ(*pixel, SDL_MapRGBA(target->format, 255, 0, 0, 255));
    EXPECT_EQ(static_cast<const Uint32*>(target->pixels)[0], SDL_MapRGBA(target->format, 0, 0, 0, 255));
    SoftwareQuads::Detach(sdl);
    EXPECT_FALSE(SoftwareQuads::Draw(sdl, Command(turned, streaming)));

    SDL_DestroyTexture(offscreen);
    SDL_DestroyTexture(still);
    SDL_DestroyTexture(streaming);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(pattern);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace engine
