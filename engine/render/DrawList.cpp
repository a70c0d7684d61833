/*
 * Records draw commands with the area each may touch, compares and hashes them, and carries them
 * out. DrawList::Add computes the bounds as it stores a command, and Overlap works on such bounds.
 * Execute offers a command to SoftwareQuads first and falls back to the matching SDL call.
 * Comparison and hashing share one rounding of positions, so tiny float errors do not make a
 * command look changed.
 */
#include "engine/render/DrawList.h"

#include "engine/render/SoftwareQuads.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Linear filtering and SDL's rounding reach a little past a rectangle's edges.
constexpr float MARGIN = 2.0f;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Positions are compared to a 64th of a pixel: one taken relative to a moving camera comes back
// with rounding errors far below what any renderer shows.
long Grid(float v) {
    // 10.004 and 10 both give 640 and count as the same, while 10.01 gives 641.
    return std::lround(v * 64.0f);
}

bool Same(float a, float b) {
    return Grid(a) == Grid(b);
}

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.w, b.w) && Same(a.h, b.h);
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Texture coordinates are compared exactly, as a 64th would be a large step where they run from 0
// to 1.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return Same(a.position.x, b.position.x) && Same(a.position.y, b.position.y) &&
           SameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Keeps the low 32 bits so that a negative position, whose upper bits are all set, does not spill
// into the x half when two values are packed into one word.
uint64_t Bits(float f) {
    return static_cast<uint64_t>(Grid(f)) & 0xffffffffULL;
}
} // namespace

// Compares just the fields that the kind draws with; bounds, content and cacheable are not looked
// at.
bool DrawCommand::operator==(const DrawCommand& o) const {
    if (kind != o.kind || blend != o.blend || texture != o.texture || serial != o.serial ||
        !SameColor(color, o.color))
        return false;
    switch (kind) {
    case Kind::Copy:
        return SameRect(src, o.src) && SameRect(dst, o.dst);
    case Kind::CopyEx:
        return SameRect(src, o.src) && SameRect(dst, o.dst) && angle == o.angle && flip == o.flip;
    case Kind::Fill:
        return SameRect(dst, o.dst);
    case Kind::Quad:
        for (int i = 0; i < 4; ++i)
            if (!SameVertex(vertices[i], o.vertices[i]))
                return false;
        return true;
    }
    return false;
}

// Blend, colour, angle, flip and the size of src are left out, so commands differing in those
// alone share a hash and need == to tell them apart.
uint64_t DrawCommand::Hash() const {
    uint64_t h = static_cast<uint64_t>(kind);
    h = Mix(h, reinterpret_cast<uintptr_t>(texture));
    h = Mix(h, serial);
    h = Mix(h, Bits(dst.x));
    h = Mix(h, Bits(dst.y));
    h = Mix(h, Bits(dst.w));
    h = Mix(h, Bits(dst.h));
    h = Mix(h, static_cast<uint64_t>(src.x) << 32 | static_cast<uint32_t>(src.y));
    if (kind == Kind::Quad)
        for (const SDL_Vertex& v : vertices)
            h = Mix(h, Bits(v.position.x) << 32 | Bits(v.position.y));
    return h;
}

// The casts cut toward zero, so the order matters: dst.x 3.5 with src.x 5 puts the texture's
// corner at -1.5, cut to -1, and the part lands at 4, where cutting 3.5 itself would give 3.
SDL_Rect DrawCommand::CopyPlace() const {
    return SDL_Rect{static_cast<int>(dst.x - static_cast<float>(src.x)) + src.x,
                    static_cast<int>(dst.y - static_cast<float>(src.y)) + src.y, static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
}

void DrawCommand::ComputeBounds() {
    if (kind == Kind::Fill) {
        bounds = {dst.x - MARGIN, dst.y - MARGIN, dst.w + 2 * MARGIN, dst.h + 2 * MARGIN};
        return;
    }
    if (kind == Kind::Quad) {
        float x0 = vertices[0].position.x;
        float x1 = x0;
        float y0 = vertices[0].position.y;
        float y1 = y0;
        for (const SDL_Vertex& v : vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        bounds = {x0 - MARGIN, y0 - MARGIN, x1 - x0 + 2 * MARGIN, y1 - y0 + 2 * MARGIN};
        return;
    }
    // A copy: the part of dst its visible pixels land on, as fractions of src before the mirroring.
    float f0 = 0.0f;
    // The full range 0 to 1 stays when the content box is unknown.
    float f1 = 1.0f;
    float g0 = 0.0f;
    float g1 = 1.0f;
    // With src 100 wide from 0 and content 25 wide from 25, f0 is 0.25 and f1 is 0.5. The clamp
    // handles content that reaches outside the drawn part.
    if (content.w > 0 && content.h > 0 && src.w > 0 && src.h > 0) {
        f0 = std::clamp(static_cast<float>(content.x - src.x) / static_cast<float>(src.w), 0.0f, 1.0f);
        f1 = std::clamp(static_cast<float>(content.x + content.w - src.x) / static_cast<float>(src.w), 0.0f,
                        1.0f);
        g0 = std::clamp(static_cast<float>(content.y - src.y) / static_cast<float>(src.h), 0.0f, 1.0f);
        g1 = std::clamp(static_cast<float>(content.y + content.h - src.y) / static_cast<float>(src.h), 0.0f,
                        1.0f);
    }
    // Mirroring turns 0.25 to 0.5 into 0.5 to 0.75; the swap keeps f0 the smaller of the two.
    if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
        std::swap(f0, f1);
        f0 = 1.0f - f0;
        f1 = 1.0f - f1;
    }
    if ((flip & SDL_FLIP_VERTICAL) != 0) {
        std::swap(g0, g1);
        g0 = 1.0f - g0;
        g1 = 1.0f - g1;
    }
    // Corners about the centre of dst, which SDL turns the copy about.
    const float hw = dst.w * 0.5f;
    const float hh = dst.h * 0.5f;
    const float xs[2] = {f0 * dst.w - hw, f1 * dst.w - hw};
    const float ys[2] = {g0 * dst.h - hh, g1 * dst.h - hh};
    // SDL takes degrees and the math functions radians. A plain Copy is not turned, so its angle
    // is ignored.
    const double radians = kind == Kind::CopyEx ? angle * (M_PI / 180.0) : 0.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    // Starts inverted so that the first corner sets all four limits.
    float x0 = 1e30f;
    float x1 = -1e30f;
    float y0 = 1e30f;
    float y1 = -1e30f;
    for (float x : xs) {
        for (float y : ys) {
            const float rx = x * c - y * s;
            const float ry = x * s + y * c;
            x0 = std::min(x0, rx);
            x1 = std::max(x1, rx);
            y0 = std::min(y0, ry);
            y1 = std::max(y1, ry);
        }
    }
    const float cx = dst.x + hw;
    const float cy = dst.y + hh;
    // A 100 x 20 copy turned by 90 degrees, with no content box, covers 20 x 100 about the same
    // centre, and 24 x 104 with the margins.
    bounds = {cx + x0 - MARGIN, cy + y0 - MARGIN, x1 - x0 + 2 * MARGIN, y1 - y0 + 2 * MARGIN};
}

// Moves dst, the vertices and the bounds alike whatever the kind, so the bounds stay right without
// being computed again.
void DrawCommand::Shift(float dx, float dy) {
    dst.x += dx;
    dst.y += dy;
    for (SDL_Vertex& v : vertices) {
        v.position.x += dx;
        v.position.y += dy;
    }
    bounds.x += dx;
    bounds.y += dy;
}

void DrawList::Add(const DrawCommand& command) {
    commands_.push_back(command);
    // Works on the stored copy, so bounds set by the caller are replaced and the caller's command
    // is left alone.
    commands_.back().ComputeBounds();
}

bool DrawList::Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    // The comparisons are strict: boxes that just share an edge, such as 0 to 10 and 10 to 20, do
    // not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void DrawList::Execute(SDL_Renderer* renderer, const DrawCommand& c) {
    if (!SoftwareQuads::DrawAny(renderer, c))
        ExecuteWithSdl(renderer, c);
}

void DrawList::ExecuteWithSdl(SDL_Renderer* renderer, const DrawCommand& c) {
    // Two triangles sharing the diagonal from 0 to 2, so the vertices must go round the quad in
    // order.
    static const int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
    if (c.kind == DrawCommand::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(renderer, &c.dst);
        // Leaves the renderer on ordinary blending, not on the mode this fill used.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_BlendMode home = SDL_BLENDMODE_BLEND;
    if (c.texture != nullptr) {
        // Commands may share a texture, so its own mode is read here and put back at the end. The
        // colour and alpha modulation stay as set, which is why each textured command sets them
        // anew.
        SDL_GetTextureBlendMode(c.texture, &home);
        if (home != c.blend)
            SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
    }
    switch (c.kind) {
    case DrawCommand::Kind::Copy: {
        const SDL_Rect dst = c.CopyPlace();
        SDL_RenderCopy(renderer, c.texture, &c.src, &dst);
        break;
    }
    case DrawCommand::Kind::CopyEx:
        // The null centre further down means the middle of dst, the same point ComputeBounds turns
        // the corners about.
        if (c.angle == 0.0 && c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
        else
            SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
        break;
    case DrawCommand::Kind::Quad:
        SDL_RenderGeometry(renderer, c.texture, c.vertices, 4, QUAD_INDICES, 6);
        break;
    case DrawCommand::Kind::Fill:
        break;
    }
    if (c.texture != nullptr && home != c.blend)
        SDL_SetTextureBlendMode(c.texture, home);
}

} // namespace engine
