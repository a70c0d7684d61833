#include "engine/render/DrawBatch.h"

#include "engine/render/DrawList.h"
#include "engine/render/RowBands.h"
#include "engine/render/SoftwareQuads.h"

#include <SDL.h>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 160;

// A 20 x 14 texture: opaque and see-through stripes of several colours.
SDL_Surface* Stripes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 14, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 alpha = (x / 4) % 2 == 0 ? 0xFFu : static_cast<Uint32>(40 + 10 * y);
            p[y * (s->pitch / 4) + x] =
                alpha << 24 | static_cast<Uint32>(x * 12) << 16 | static_cast<Uint32>(y * 18) << 8 | 0x40u;
        }
    return s;
}

// A software renderer over a frame of its own, drawn through SoftwareQuads where it can.
struct Frame {
    explicit Frame(SDL_Surface* stripes)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 30, 90, 150));
        SoftwareQuads::Attach(renderer, surface);
        texture = SoftwareQuads::Texture(renderer, stripes);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    ~Frame() {
        SoftwareQuads::Detach(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
};

DrawCommand Fill(SDL_FRect dst, SDL_Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dst = dst;
    c.color = color;
    return c;
}

DrawCommand Copy(SDL_Texture* texture, DrawCommand::Kind kind, SDL_FRect dst, SDL_Color tint,
                 double angle = 0.0) {
    DrawCommand c;
    c.kind = kind;
    c.texture = texture;
    c.src = {0, 0, 20, 14};
    c.dst = dst;
    c.color = tint;
    c.angle = angle;
    return c;
}

// A quad turned about its centre, its corners shaded apart when asked.
DrawCommand Quad(SDL_Texture* texture, SDL_FPoint centre, float degrees, float scale, bool shaded,
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = texture;
    c.blend = blend;
    const float r = degrees * 3.14159265f / 180.0f;
    const SDL_FPoint corners[4] = {{-10, 7}, {-10, -7}, {10, -7}, {10, 7}};
    const SDL_FPoint uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const SDL_Color colours[4] = {
        {255, 255, 255, 255}, {255, 40, 40, 200}, {40, 255, 40, 255}, {40, 40, 255, 120}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i].x * scale;
        const float y = corners[i].y * scale;
        c.vertices[i] = SDL_Vertex{
            {centre.x + x * std::cos(r) - y * std::sin(r), centre.y + x * std::sin(r) + y * std::cos(r)},
            shaded ? colours[i] : SDL_Color{230, 230, 255, 220},
            uvs[i]};
    }
    return c;
}

// Everything a frame may hold, overlapping: what the software renderer takes and what it leaves to
// SDL (a scaled copy, a see-through fill, a turned copy drawn SDL's way when the walk refuses it),
// interleaved, so that the order between the two matters.
std::vector<DrawCommand> Scene(SDL_Texture* texture) {
    std::vector<DrawCommand> commands;
    commands.push_back(Fill({0, 0, WIDTH, HEIGHT}, {20, 20, 20, 255}));
    for (int i = 0; i < 12; ++i) {
        const auto k = static_cast<float>(i);
        commands.push_back(Quad(texture, {15.0f + 15.0f * k, 20.0f + 11.0f * k}, 17.0f * k, 1.0f + 0.4f * k,
                                i % 3 == 0, i % 4 == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND));
        commands.push_back(
            Copy(texture, DrawCommand::Kind::Copy, {7.0f * k, 140.0f - 9.0f * k, 20, 14},
                 {255, static_cast<Uint8>(255 - 15 * i), 255, static_cast<Uint8>(255 - 12 * i)}));
    }
    commands.push_back(Copy(texture, DrawCommand::Kind::Copy, {50, 30, 90, 60}, {255, 255, 255, 255}));
    commands.push_back(Fill({-5.5f, 70.5f, 150.0f, 30.0f}, {200, 100, 0, 128}));
    commands.push_back(
        Copy(texture, DrawCommand::Kind::CopyEx, {60.4f, 60.7f, 70, 40}, {255, 255, 255, 200}, 33.0));
    commands.push_back(Fill({120.3f, 10.8f, 50.0f, 120.0f}, {10, 200, 90, 255}));
    for (int i = 0; i < 6; ++i)
        commands.push_back(Quad(texture, {100.0f, 80.0f}, 60.0f * static_cast<float>(i),
                                5.0f - 0.6f * static_cast<float>(i), true));
    return commands;
}

// Bands of rows drawn side by side give the very bytes of the commands drawn one by one, in their
// order, within the clip.
TEST(DrawBatchTest, DrawsTheFrameTheCommandsDrawnOneByOneDraw) {
    SDL_Surface* stripes = Stripes();
    for (const bool clipped : {false, true}) {
        Frame serial(stripes);
        Frame banded(stripes);
        const SDL_Rect clip{13, 9, 170, 131};
        if (clipped) {
            SDL_RenderSetClipRect(serial.renderer, &clip);
            SDL_RenderSetClipRect(banded.renderer, &clip);
        }
        for (const DrawCommand& c : Scene(serial.texture))
            DrawList::Execute(serial.renderer, c);
        SDL_RenderFlush(serial.renderer);
        {
            DrawBatch batch(banded.renderer, 4);
            ASSERT_EQ(batch.threads(), 4);
            for (const DrawCommand& c : Scene(banded.texture))
                batch.Add(c);
            batch.Flush();
        }
        SDL_RenderFlush(banded.renderer);
        int differing = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            const auto* a = static_cast<const Uint8*>(serial.surface->pixels) + y * serial.surface->pitch;
            const auto* b = static_cast<const Uint8*>(banded.surface->pixels) + y * banded.surface->pitch;
            differing += std::memcmp(a, b, WIDTH * 4) != 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << (clipped ? "clipped: " : "") << "rows differ";
        // The scene draws over most of the frame: the comparison is not of two untouched frames.
        const auto* p = static_cast<const Uint32*>(banded.surface->pixels);
        EXPECT_NE(p[80 * (banded.surface->pitch / 4) + 100], SDL_MapRGB(banded.surface->format, 30, 90, 150));
    }
    SDL_FreeSurface(stripes);
}

// Every row of the range is worked exactly once, by however many threads, whatever its length.
TEST(RowBandsTest, WorksEveryRowOnce) {
    struct Rows {
        std::vector<int> times;
        int top;
    };
    for (const int threads : {1, 2, 4}) {
        RowBands bands(threads);
        EXPECT_EQ(bands.threads(), threads);
        for (const auto& [top, bottom] :
             std::vector<std::pair<int, int>>{{0, 0}, {5, 6}, {-7, 4}, {0, 11}, {3, 1000}}) {
            Rows rows{std::vector<int>(static_cast<size_t>(std::max(0, bottom - top)), 0), top};
            bands.Run(
                top, bottom,
                [](void* context, int from, int to) {
                    auto* r = static_cast<Rows*>(context);
                    for (int y = from; y < to; ++y)
                        ++r->times[static_cast<size_t>(y - r->top)];
                },
                &rows);
            for (size_t i = 0; i < rows.times.size(); ++i)
                ASSERT_EQ(rows.times[i], 1) << threads << " threads, row " << top + static_cast<int>(i);
        }
    }
}

} // namespace
} // namespace engine
