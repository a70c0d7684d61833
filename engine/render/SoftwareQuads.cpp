#include "engine/render/SoftwareQuads.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// x / 255, rounded, for x up to 255 * 255.
inline unsigned Div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Near(SDL_FPoint a, SDL_FPoint b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// One the walk draws as asked: copied, blended or added, of one colour, a parallelogram in both spaces.
bool Accepts(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Quad || c.texture == nullptr)
        return false;
    if (c.blend != SDL_BLENDMODE_BLEND && c.blend != SDL_BLENDMODE_ADD && c.blend != SDL_BLENDMODE_NONE)
        return false;
    const SDL_Vertex* v = c.vertices;
    for (int i = 1; i < 4; ++i)
        if (!SameColor(v[i].color, v[0].color))
            return false;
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

bool SoftwareQuads::Draw(SDL_Renderer* renderer, const DrawCommand& command) {
    const Target* target = Find(renderer);
    if (target == nullptr || !Accepts(command) || SDL_GetRenderTarget(renderer) != nullptr)
        return false;
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(command.texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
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
    if (surface == nullptr || SDL_MUSTLOCK(surface))
        return false;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect set{};
        SDL_RenderGetClipRect(renderer, &set);
        SDL_Rect both{};
        if (!SDL_IntersectRect(&set, &clip, &both))
            return true; // nothing shows
        clip = both;
    }
    // What SDL has queued lands first, as it would have.
    SDL_RenderFlush(renderer);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(command.texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const bool drawn =
        Rasterise(surface, clip, command, static_cast<const Uint32*>(pixels), pitch, width, height);
    SDL_UnlockTexture(command.texture);
    return drawn;
}

bool SoftwareQuads::DrawCopy(SDL_Renderer* renderer, const DrawCommand& c) {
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
    return Draw(renderer, quad);
}

bool SoftwareQuads::Rasterise(SDL_Surface* target, const SDL_Rect& clip, const DrawCommand& c,
                              const Uint32* pixels, int pitch, int width, int height) {
    if (!Accepts(c) || target->format->BytesPerPixel != 4 || width <= 0 || height <= 0)
        return false;
    int redShift = 0;
    int blueShift = 0;
    switch (target->format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        redShift = 16;
        break;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        blueShift = 16;
        break;
    default:
        return false;
    }
    const bool keepsAlpha = target->format->Amask != 0;
    const bool add = c.blend == SDL_BLENDMODE_ADD;
    const bool copy = c.blend == SDL_BLENDMODE_NONE;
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

    const unsigned cr = v[0].color.r;
    const unsigned cg = v[0].color.g;
    const unsigned cb = v[0].color.b;
    const unsigned ca = v[0].color.a;
    const bool white = cr == 255 && cg == 255 && cb == 255;
    const bool opaqueTint = ca == 255;
    const float sX = aX * sA + bX * sB;
    const float tX = aX * tA + bX * tB;
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f - v[0].position.y;
        // a and b at x = 0 of this row; both rise by aX, bX a pixel.
        const float aRow = aY * yc - aX * v[0].position.x;
        const float bRow = bY * yc - bX * v[0].position.x;
        float lo = static_cast<float>(x0) + 0.5f;
        float hi = static_cast<float>(x1) - 0.5f;
        if (!Narrow(aRow, aX, lo, hi) || !Narrow(bRow, bX, lo, hi))
            continue;
        const int from = std::max(x0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int to = std::min(x1, static_cast<int>(std::floor(hi - 0.5f)) + 1);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<ptrdiff_t>(y) * target->pitch);
        // Walked a pixel at a time: a and b, and the texel coordinates s and t, rise evenly.
        const float start = static_cast<float>(from) + 0.5f;
        float a = aRow + aX * start;
        float b = bRow + bX * start;
        float s = s0 + a * sA + b * sB;
        float t = t0 + a * tA + b * tB;
        for (int x = from; x < to; ++x, a += aX, b += bX, s += sX, t += tX) {
            // Rounding at the very edges of the range.
            if (a < 0.0f || a >= 1.0f || b < 0.0f || b >= 1.0f)
                continue;
            const int column = std::clamp(static_cast<int>(s), 0, width - 1);
            const int line = std::clamp(static_cast<int>(t), 0, height - 1);
            const Uint32 texel = *reinterpret_cast<const Uint32*>(
                reinterpret_cast<const Uint8*>(pixels) + static_cast<ptrdiff_t>(line) * pitch + column * 4);
            const unsigned alpha = opaqueTint ? texel >> 24 : Div255((texel >> 24) * ca);
            if (alpha == 0 && !copy)
                continue;
            unsigned sr = (texel >> 16) & 0xFFu;
            unsigned sg = (texel >> 8) & 0xFFu;
            unsigned sb = texel & 0xFFu;
            if (!white) {
                sr = Div255(sr * cr);
                sg = Div255(sg * cg);
                sb = Div255(sb * cb);
            }
            const Uint32 d = row[x];
            if (copy || (alpha == 255 && !add)) {
                row[x] = (sr << redShift) | (sg << 8) | (sb << blueShift) |
                         (keepsAlpha ? alpha << 24 : d & 0xFF000000u);
                continue;
            }
            unsigned dr = (d >> redShift) & 0xFFu;
            unsigned dg = (d >> 8) & 0xFFu;
            unsigned db = (d >> blueShift) & 0xFFu;
            unsigned da = d >> 24;
            if (add) {
                dr = std::min(255u, dr + Div255(sr * alpha));
                dg = std::min(255u, dg + Div255(sg * alpha));
                db = std::min(255u, db + Div255(sb * alpha));
            } else {
                const unsigned rest = 255u - alpha;
                dr = Div255(sr * alpha + dr * rest);
                dg = Div255(sg * alpha + dg * rest);
                db = Div255(sb * alpha + db * rest);
                if (keepsAlpha)
                    da = alpha + Div255(da * rest);
            }
            row[x] = (dr << redShift) | (dg << 8) | (db << blueShift) | (da << 24);
        }
    }
    return true;
}

} // namespace engine
