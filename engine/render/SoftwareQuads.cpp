#include "engine/render/SoftwareQuads.h"

#include "engine/render/DrawList.h"
#include "engine/render/SpanBlender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {

namespace {
struct Target {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // null: the renderer's window's
};
// A game has one renderer; tests make a few, one after another.
std::array<Target, 4> targets;

Target* Find(SDL_Renderer* renderer) {
    for (Target& t : targets)
        if (t.renderer == renderer && renderer != nullptr)
            return &t;
    return nullptr;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The colour across a quad whose corners differ, as SDL shades it: straight across each of the two
// triangles (0, 1, 2) and (0, 2, 3) it draws, which meet where a equals b.
class Shading {
public:
    explicit Shading(const SDL_Vertex* v) {
        for (int k = 0; k < 4; ++k) {
            const float c0 = Channel(v[0].color, k);
            const float c1 = Channel(v[1].color, k);
            const float c2 = Channel(v[2].color, k);
            const float c3 = Channel(v[3].color, k);
            base_[k] = c0;
            upperB_[k] = c1 - c0;
            upperA_[k] = c2 - c1;
            lowerA_[k] = c3 - c0;
            lowerB_[k] = c2 - c3;
        }
    }

    /// An ARGB8888 texel tinted by the colour at (a, b).
    Uint32 Tint(Uint32 texel, float a, float b) const {
        const bool upper = b >= a;
        Uint32 out = 0;
        for (int k = 0; k < 4; ++k) {
            const float c =
                base_[k] + (upper ? b * upperB_[k] + a * upperA_[k] : a * lowerA_[k] + b * lowerB_[k]);
            const auto tint = static_cast<unsigned>(std::clamp(static_cast<int>(c + 0.5f), 0, 255));
            const int shift = 8 * k;
            out |= SpanBlender::Div255(((texel >> shift) & 0xFFu) * tint) << shift;
        }
        return out;
    }

private:
    // Channels in a texel's byte order: blue, green, red, alpha.
    static float Channel(const SDL_Color& c, int k) {
        const Uint8 channels[4] = {c.b, c.g, c.r, c.a};
        return static_cast<float>(channels[k]);
    }

    float base_[4];
    float upperB_[4];
    float upperA_[4];
    float lowerA_[4];
    float lowerB_[4];
};

bool Near(SDL_FPoint a, SDL_FPoint b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// A row of a 32-bit surface's pixels.
Uint32* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                     static_cast<ptrdiff_t>(y) * surface->pitch);
}

// Whether the walk writes the target's pixels, and where their red byte is.
bool Layout(const SDL_Surface* target, bool& redHigh) {
    switch (target->format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        redHigh = true;
        return true;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        redHigh = false;
        return true;
    default:
        return false;
    }
}

// n texels into `span`, from texel coordinates (s, t) on in steps of (dS, dT), all 16.16 fixed point.
void Gather(const Uint8* texels, int pitch, int lastColumn, int lastLine, int64_t s, int64_t t, int64_t dS,
            int64_t dT, Uint32* span, int n) {
    // Straight steps: a span whose ends fall inside the texture falls inside all along, and needs
    // no clamping; an upright one reads a single line.
    const int64_t sLast = s + dS * (n - 1);
    const int64_t tLast = t + dT * (n - 1);
    const bool inside = std::min(s, sLast) >= 0 && std::min(t, tLast) >= 0 &&
                        (std::max(s, sLast) >> 16) <= lastColumn && (std::max(t, tLast) >> 16) <= lastLine;
    if (inside && dT == 0) {
        const auto* line = reinterpret_cast<const Uint32*>(texels + static_cast<ptrdiff_t>(t >> 16) * pitch);
        for (int i = 0; i < n; ++i, s += dS)
            span[i] = line[s >> 16];
        return;
    }
    if (inside) {
        for (int i = 0; i < n; ++i, s += dS, t += dT)
            span[i] = *reinterpret_cast<const Uint32*>(texels + static_cast<ptrdiff_t>(t >> 16) * pitch +
                                                       static_cast<ptrdiff_t>(s >> 16) * 4);
        return;
    }
    for (int i = 0; i < n; ++i, s += dS, t += dT) {
        const int column = std::clamp(static_cast<int>(s >> 16), 0, lastColumn);
        const int line = std::clamp(static_cast<int>(t >> 16), 0, lastLine);
        span[i] = *reinterpret_cast<const Uint32*>(texels + static_cast<ptrdiff_t>(line) * pitch +
                                                   static_cast<ptrdiff_t>(column) * 4);
    }
}

bool OneColour(const SDL_Vertex* v) {
    for (int i = 1; i < 4; ++i)
        if (!SameColor(v[i].color, v[0].color))
            return false;
    return true;
}

// One the walk draws as asked: copied, blended or added, a parallelogram in both spaces.
bool Accepts(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Quad || c.texture == nullptr)
        return false;
    if (!SpanBlender::Accepts(c.blend))
        return false;
    const SDL_Vertex* v = c.vertices;
    const SDL_FPoint p{v[1].position.x + v[3].position.x - v[0].position.x,
                       v[1].position.y + v[3].position.y - v[0].position.y};
    const SDL_FPoint t{v[1].tex_coord.x + v[3].tex_coord.x - v[0].tex_coord.x,
                       v[1].tex_coord.y + v[3].tex_coord.y - v[0].tex_coord.y};
    return Near(p, v[2].position, 0.01f) && Near(t, v[2].tex_coord, 1e-5f);
}

// The range of x (pixel centres) over which a + slope * x stays within [0, 1), narrowed into lo, hi.
bool Narrow(float a, float slope, float& lo, float& hi) {
    if (std::fabs(slope) < 1e-9f)
        return a >= 0.0f && a < 1.0f;
    float from = -a / slope;
    float to = (1.0f - a) / slope;
    if (from > to)
        std::swap(from, to);
    lo = std::max(lo, from);
    hi = std::min(hi, to);
    return lo <= hi;
}
} // namespace

void SoftwareQuads::Attach(SDL_Renderer* renderer, SDL_Surface* target) {
    Target* t = Find(renderer);
    if (t == nullptr)
        for (Target& free : targets)
            if (free.renderer == nullptr) {
                t = &free;
                break;
            }
    if (t == nullptr)
        return; // drawn by SDL, as before
    t->renderer = renderer;
    t->surface = target;
}

void SoftwareQuads::Detach(SDL_Renderer* renderer) {
    if (Target* t = Find(renderer))
        *t = Target{};
}

SDL_Texture* SoftwareQuads::Texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (Find(renderer) == nullptr)
        return SDL_CreateTextureFromSurface(renderer, surface);
    const Uint32 format = surface->format->format;
    // A raster with an alpha channel of its own is converted straight into the texture's pixels:
    // a large sprite's pixels are not copied once more on the way.
    if (format != SDL_PIXELFORMAT_ARGB8888 && SDL_ISPIXELFORMAT_ALPHA(format) &&
        !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface)) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        void* pixels = nullptr;
        int pitch = 0;
        if (texture == nullptr || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        const bool converted =
            SDL_ConvertPixels(surface->w, surface->h, format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(texture);
        if (!converted) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        return texture;
    }
    SDL_Surface* argb = surface;
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb == nullptr)
            return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (argb != surface)
        SDL_FreeSurface(argb);
    return texture;
}

namespace {
// Opens the pixels a command is drawn from and into: the target's, and the texture's (locked until
// Release). False, with nothing locked, when SDL must draw it.
bool Open(SDL_Renderer* renderer, SDL_Texture* texture, SoftwareQuads::Job& job) {
    const Target* target = Find(renderer);
    if (target == nullptr || SDL_GetRenderTarget(renderer) != nullptr)
        return false;
    Uint32 format = 0;
    int access = 0;
    if (texture != nullptr && (SDL_QueryTexture(texture, &format, &access, &job.width, &job.height) != 0 ||
                               access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    // Coordinates are the surface's own pixels only without a viewport offset or a scale.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1.0f || scaleY != 1.0f)
        return false;
    SDL_Surface* surface = target->surface;
    if (surface == nullptr) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (surface == nullptr || SDL_MUSTLOCK(surface) || !Layout(surface, job.redHigh))
        return false;
    job.target = surface;
    job.clip = SDL_Rect{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect set{};
        SDL_RenderGetClipRect(renderer, &set);
        SDL_Rect both{};
        if (!SDL_IntersectRect(&set, &job.clip, &both))
            job.clip = SDL_Rect{}; // nothing shows
        else
            job.clip = both;
    }
    // What SDL has queued lands first, as it would have.
    SDL_RenderFlush(renderer);
    if (texture != nullptr) {
        void* locked = nullptr;
        if (SDL_LockTexture(texture, nullptr, &locked, &job.pitch) != 0)
            return false;
        job.pixels = static_cast<const Uint32*>(locked);
        job.locked = texture;
    }
    return true;
}

// The rows [from, to) of a clip.
SDL_Rect Band(const SDL_Rect& clip, int from, int to) {
    const int top = std::max(clip.y, from);
    const int bottom = std::min(clip.y + clip.h, to);
    return SDL_Rect{clip.x, top, clip.w, std::max(0, bottom - top)};
}

// Where SDL puts a fill: its corner and its size cut to whole pixels, at least one.
SDL_Rect FillPlace(const DrawCommand& c) {
    return SDL_Rect{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y),
                    std::max(static_cast<int>(c.dst.w), 1), std::max(static_cast<int>(c.dst.h), 1)};
}

// An upright copy lays its source row by row through the blender.
void RunUpright(const SoftwareQuads::Job& job, const SDL_Rect& clip) {
    const DrawCommand& c = job.command;
    const SDL_Rect placed{job.x, job.y, c.src.w, c.src.h};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&placed, &clip, &area))
        return;
    const SpanBlender blender(c.blend, c.color, job.redHigh, job.target->format->Amask != 0);
    const auto* texels = reinterpret_cast<const Uint8*>(job.pixels);
    for (int row = area.y; row < area.y + area.h; ++row) {
        const auto* from = reinterpret_cast<const Uint32*>(
            texels + static_cast<ptrdiff_t>(c.src.y + row - job.y) * job.pitch +
            static_cast<ptrdiff_t>(c.src.x + area.x - job.x) * 4);
        blender.Blend(from, Row(job.target, row) + area.x, area.w);
    }
}

void RunFill(const SoftwareQuads::Job& job, const SDL_Rect& clip) {
    const SDL_Rect placed = FillPlace(job.command);
    SDL_Rect area{};
    if (!SDL_IntersectRect(&placed, &clip, &area))
        return;
    for (int row = area.y; row < area.y + area.h; ++row)
        std::fill_n(Row(job.target, row) + area.x, area.w, job.fill);
}
} // namespace

bool SoftwareQuads::PlanFill(SDL_Renderer* renderer, const DrawCommand& c, Job& job) {
    const bool opaque = c.blend == SDL_BLENDMODE_NONE || (c.blend == SDL_BLENDMODE_BLEND && c.color.a == 255);
    if (c.kind != DrawCommand::Kind::Fill || !opaque || !Open(renderer, nullptr, job))
        return false;
    job.kind = Job::Kind::Fill;
    job.command = c;
    job.fill = SDL_MapRGBA(job.target->format, c.color.r, c.color.g, c.color.b, c.color.a);
    const SDL_Rect placed = FillPlace(c);
    job.top = placed.y;
    job.bottom = placed.y + placed.h;
    return true;
}

bool SoftwareQuads::PlanQuad(SDL_Renderer* renderer, const DrawCommand& c, Job& job) {
    if (!Accepts(c) || !Open(renderer, c.texture, job))
        return false;
    job.kind = Job::Kind::Quad;
    job.command = c;
    float top = c.vertices[0].position.y;
    float bottom = top;
    for (int i = 1; i < 4; ++i) {
        top = std::min(top, c.vertices[i].position.y);
        bottom = std::max(bottom, c.vertices[i].position.y);
    }
    // Rows far off (or not a number) are held within reach of an int; the walk clips them itself.
    constexpr float FAR = 1e9f;
    job.top = top >= -FAR ? static_cast<int>(std::floor(std::min(top, FAR))) : -static_cast<int>(FAR);
    job.bottom = bottom <= FAR ? static_cast<int>(std::ceil(std::max(bottom, -FAR))) : static_cast<int>(FAR);
    return true;
}

bool SoftwareQuads::PlanUpright(SDL_Renderer* renderer, const DrawCommand& c, int x, int y, Job& job) {
    if (c.texture == nullptr || !SpanBlender::Accepts(c.blend) ||
        (c.kind != DrawCommand::Kind::Copy && c.kind != DrawCommand::Kind::CopyEx))
        return false;
    if (!Open(renderer, c.texture, job))
        return false;
    if (c.src.x < 0 || c.src.y < 0 || c.src.w <= 0 || c.src.h <= 0 || c.src.x + c.src.w > job.width ||
        c.src.y + c.src.h > job.height) {
        Release(job);
        return false;
    }
    job.kind = Job::Kind::Upright;
    job.command = c;
    job.x = x;
    job.y = y;
    job.top = y;
    job.bottom = y + c.src.h;
    return true;
}

bool SoftwareQuads::PlanCopy(SDL_Renderer* renderer, const DrawCommand& c, Job& job) {
    if (Find(renderer) == nullptr || c.texture == nullptr ||
        (c.kind != DrawCommand::Kind::Copy && c.kind != DrawCommand::Kind::CopyEx))
        return false;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    // The copy's rectangle turned about its centre, clockwise on the screen as SDL turns it.
    const double radians = c.kind == DrawCommand::Kind::CopyEx ? c.angle * (M_PI / 180.0) : 0.0;
    const auto cs = static_cast<float>(std::cos(radians));
    const auto sn = static_cast<float>(std::sin(radians));
    const float cx = c.dst.x + c.dst.w * 0.5f;
    const float cy = c.dst.y + c.dst.h * 0.5f;
    float u0 = static_cast<float>(c.src.x) / static_cast<float>(width);
    float u1 = static_cast<float>(c.src.x + c.src.w) / static_cast<float>(width);
    float v0 = static_cast<float>(c.src.y) / static_cast<float>(height);
    float v1 = static_cast<float>(c.src.y + c.src.h) / static_cast<float>(height);
    if ((c.flip & SDL_FLIP_HORIZONTAL) != 0)
        std::swap(u0, u1);
    if ((c.flip & SDL_FLIP_VERTICAL) != 0)
        std::swap(v0, v1);
    // Lower left, upper left, upper right, lower right, as RenderContext makes quads.
    const SDL_FPoint corners[4] = {{-c.dst.w * 0.5f, c.dst.h * 0.5f},
                                   {-c.dst.w * 0.5f, -c.dst.h * 0.5f},
                                   {c.dst.w * 0.5f, -c.dst.h * 0.5f},
                                   {c.dst.w * 0.5f, c.dst.h * 0.5f}};
    const SDL_FPoint uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    DrawCommand quad = c;
    quad.kind = DrawCommand::Kind::Quad;
    for (int i = 0; i < 4; ++i)
        quad.vertices[i] = SDL_Vertex{
            {cx + corners[i].x * cs - corners[i].y * sn, cy + corners[i].x * sn + corners[i].y * cs},
            c.color,
            uvs[i]};
    return PlanQuad(renderer, quad, job);
}

bool SoftwareQuads::Plan(SDL_Renderer* renderer, const DrawCommand& c, Job& job) {
    switch (c.kind) {
    case DrawCommand::Kind::Fill:
        return PlanFill(renderer, c, job);
    case DrawCommand::Kind::Copy: {
        // Laid row by row: SDL blends a pixel at a time, and a tinted or faded copy through a
        // generic path. A scaled one is left to SDL, as it always was.
        const SDL_Rect place = c.CopyPlace();
        return place.w == c.src.w && place.h == c.src.h && PlanUpright(renderer, c, place.x, place.y, job);
    }
    case DrawCommand::Kind::CopyEx: {
        // SDL's software renderer turns every CopyEx through a scratch image, even one not turned;
        // an upright copy at its own size it copies as a plain copy, its corner cut to whole pixels.
        const bool upright = c.angle == 0.0 && c.flip == SDL_FLIP_NONE;
        if (upright && static_cast<int>(c.dst.w) == c.src.w && static_cast<int>(c.dst.h) == c.src.h)
            return PlanUpright(renderer, c, static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), job);
        return PlanCopy(renderer, c, job);
    }
    case DrawCommand::Kind::Quad:
        return PlanQuad(renderer, c, job);
    }
    return false;
}

void SoftwareQuads::Run(const Job& job, int fromRow, int toRow) {
    if (fromRow >= job.bottom || toRow <= job.top)
        return;
    const SDL_Rect clip = Band(job.clip, fromRow, toRow);
    if (clip.h <= 0)
        return;
    switch (job.kind) {
    case Job::Kind::Fill:
        RunFill(job, clip);
        break;
    case Job::Kind::Upright:
        RunUpright(job, clip);
        break;
    case Job::Kind::Quad:
        Rasterise(job.target, clip, job.command, job.pixels, job.pitch, job.width, job.height);
        break;
    }
}

void SoftwareQuads::Release(Job& job) {
    if (job.locked != nullptr)
        SDL_UnlockTexture(job.locked);
    job.locked = nullptr;
    job.pixels = nullptr;
}

namespace {
// Plans a command one way, draws all of it at once and lets its texture go.
template <class PlanFn> bool DrawNow(PlanFn plan) {
    SoftwareQuads::Job job;
    if (!plan(job))
        return false;
    SoftwareQuads::Run(job, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SoftwareQuads::Release(job);
    return true;
}
} // namespace

bool SoftwareQuads::DrawFill(SDL_Renderer* renderer, const DrawCommand& c) {
    return DrawNow([&](Job& job) { return PlanFill(renderer, c, job); });
}

bool SoftwareQuads::Draw(SDL_Renderer* renderer, const DrawCommand& c) {
    return DrawNow([&](Job& job) { return PlanQuad(renderer, c, job); });
}

bool SoftwareQuads::DrawUpright(SDL_Renderer* renderer, const DrawCommand& c, int x, int y) {
    return DrawNow([&](Job& job) { return PlanUpright(renderer, c, x, y, job); });
}

bool SoftwareQuads::DrawCopy(SDL_Renderer* renderer, const DrawCommand& c) {
    return DrawNow([&](Job& job) { return PlanCopy(renderer, c, job); });
}

bool SoftwareQuads::DrawAny(SDL_Renderer* renderer, const DrawCommand& c) {
    return DrawNow([&](Job& job) { return Plan(renderer, c, job); });
}

bool SoftwareQuads::Rasterise(SDL_Surface* target, const SDL_Rect& clip, const DrawCommand& c,
                              const Uint32* pixels, int pitch, int width, int height) {
    if (!Accepts(c) || width <= 0 || height <= 0)
        return false;
    bool redHigh = false;
    if (!Layout(target, redHigh))
        return false;
    const SDL_Vertex* v = c.vertices;
    // A point q of the quad is v0 + a * (v3 - v0) + b * (v1 - v0), with a and b in [0, 1).
    const float e1x = v[3].position.x - v[0].position.x;
    const float e1y = v[3].position.y - v[0].position.y;
    const float e2x = v[1].position.x - v[0].position.x;
    const float e2y = v[1].position.y - v[0].position.y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f)
        return true; // no area: nothing shows
    const float aX = e2y / det;
    const float aY = -e2x / det;
    const float bX = -e1y / det;
    const float bY = e1x / det;
    // Texel coordinates along a and b.
    const auto tw = static_cast<float>(width);
    const auto th = static_cast<float>(height);
    const float s0 = v[0].tex_coord.x * tw;
    const float t0 = v[0].tex_coord.y * th;
    const float sA = (v[3].tex_coord.x - v[0].tex_coord.x) * tw;
    const float tA = (v[3].tex_coord.y - v[0].tex_coord.y) * th;
    const float sB = (v[1].tex_coord.x - v[0].tex_coord.x) * tw;
    const float tB = (v[1].tex_coord.y - v[0].tex_coord.y) * th;

    float minX = v[0].position.x;
    float maxX = minX;
    float minY = v[0].position.y;
    float maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&bounds, &clip, &area))
        return true;
    const int x0 = std::max(area.x, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(area.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(maxY)));

    // A quad whose corners differ in colour has its texels tinted as they are gathered.
    const bool shaded = !OneColour(v);
    const Shading shading(v);
    const SpanBlender blender(c.blend, shaded ? SDL_Color{255, 255, 255, 255} : v[0].color, redHigh,
                              target->format->Amask != 0);
    const float sX = aX * sA + bX * sB;
    const float tX = aX * tA + bX * tB;
    // Texel coordinates step in 16.16 fixed point along a row.
    constexpr float ONE = 65536.0f;
    const auto dS = static_cast<int64_t>(std::lround(sX * ONE));
    const auto dT = static_cast<int64_t>(std::lround(tX * ONE));
    const int lastColumn = width - 1;
    const int lastLine = height - 1;
    const auto* texels = reinterpret_cast<const Uint8*>(pixels);
    // A row's texels, gathered, then laid over the row in one go.
    constexpr int SPAN = 256;
    Uint32 span[SPAN];
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f - v[0].position.y;
        // a and b at x = 0 of this row; both rise by aX, bX a pixel.
        const float aRow = aY * yc - aX * v[0].position.x;
        const float bRow = bY * yc - bX * v[0].position.x;
        float lo = static_cast<float>(x0) + 0.5f;
        float hi = static_cast<float>(x1) - 0.5f;
        if (!Narrow(aRow, aX, lo, hi) || !Narrow(bRow, bX, lo, hi))
            continue;
        int from = std::max(x0, static_cast<int>(std::ceil(lo - 0.5f)));
        int to = std::min(x1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
        // Rounding at the very ends of the range; a and b are straight along the row, so the pixels
        // between two inside ones are inside too.
        auto inside = [&](int x) {
            const float xc = static_cast<float>(x) + 0.5f;
            const float a = aRow + aX * xc;
            const float b = bRow + bX * xc;
            return a >= 0.0f && a < 1.0f && b >= 0.0f && b < 1.0f;
        };
        while (from < to && !inside(from))
            ++from;
        while (to > from && !inside(to - 1))
            --to;
        Uint32* row = Row(target, y);
        const float start = static_cast<float>(from) + 0.5f;
        const float a = aRow + aX * start;
        const float b = bRow + bX * start;
        auto s = static_cast<int64_t>(std::floor((s0 + a * sA + b * sB) * ONE));
        auto t = static_cast<int64_t>(std::floor((t0 + a * tA + b * tB) * ONE));
        for (int x = from; x < to; x += SPAN) {
            const int n = std::min(SPAN, to - x);
            Gather(texels, pitch, lastColumn, lastLine, s, t, dS, dT, span, n);
            s += dS * n;
            t += dT * n;
            if (shaded) {
                const float xc = static_cast<float>(x) + 0.5f;
                float ai = aRow + aX * xc;
                float bi = bRow + bX * xc;
                for (int i = 0; i < n; ++i, ai += aX, bi += bX)
                    span[i] = shading.Tint(span[i], ai, bi);
            }
            blender.Blend(span, row + x, n);
        }
    }
    return true;
}

} // namespace engine
