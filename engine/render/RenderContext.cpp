#include "engine/render/RenderContext.h"

#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
SDL_Color ToSdl(Color c) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

const int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
} // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, int width,
                             int height)
    : renderer_(renderer), textures_(textures), texts_(texts), width_(width), height_(height) {}

void RenderContext::FillQuad(const Quad& quad, Color color) {
    if (color.a <= 0.0f)
        return;
    SDL_Vertex v[4];
    SDL_Color c = ToSdl(color);
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{quad.p[i].x, static_cast<float>(height_) - quad.p[i].y}, c,
                          SDL_FPoint{0, 0}};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, QUAD_INDICES, 6);
}

void RenderContext::FillRect(Rect rect, Color color, bool blend) {
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_FRect r{rect.x, static_cast<float>(height_) - rect.y - rect.height, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderContext::DrawTexture(SDL_Texture* texture, const Quad& quad, Color tint, UvRect uv) {
    if (texture == nullptr || tint.a <= 0.0f)
        return;
    // A quad is a rectangle turned and maybe mirrored: drawn as a rotated copy, because SDL's
    // software geometry path overflows its fixed-point maths on large textures.
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    auto toSdl = [this](Vec2 p) { return Vec2{p.x, static_cast<float>(height_) - p.y}; };
    Vec2 p0 = toSdl(quad.p[0]);
    Vec2 p1 = toSdl(quad.p[1]);
    Vec2 p2 = toSdl(quad.p[2]);
    Vec2 p3 = toSdl(quad.p[3]);
    Vec2 across = p3 - p0; // bottom edge, towards u1
    Vec2 down = p0 - p1;   // from the top row to the bottom row of the image
    float w = across.Magnitude();
    float h = down.Magnitude();
    if (w < 1e-3f || h < 1e-3f)
        return;
    float angle = std::atan2(across.y, across.x);
    // An unmirrored copy turned by `angle` runs its rows downwards along (-sin, cos).
    bool flipVertical = down.x * -std::sin(angle) + down.y * std::cos(angle) < 0.0f;
    bool flipHorizontal = false;
    if (uv.u1 < uv.u0) {
        std::swap(uv.u0, uv.u1);
        flipHorizontal = !flipHorizontal;
    }
    if (uv.v1 < uv.v0) {
        std::swap(uv.v0, uv.v1);
        flipVertical = !flipVertical;
    }
    SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)),
                 static_cast<int>(std::lround((1.0f - uv.v1) * th)),
                 std::max(1, static_cast<int>(std::lround((uv.u1 - uv.u0) * tw))),
                 std::max(1, static_cast<int>(std::lround((uv.v1 - uv.v0) * th)))};
    Vec2 centre = (p0 + p2) * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int flip = (flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (flipVertical ? SDL_FLIP_VERTICAL : 0);
    const double degrees = angle * 57.29578f;
    // An opaque texture (no blending) is blended after all while faded, or turned: a turned copy
    // has transparent corners.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const bool blendNow = mode == SDL_BLENDMODE_NONE && (c.a < 255 || degrees != 0.0 || flip != 0);
    if (blendNow)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (blendNow)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void RenderContext::DrawTextureGradient(SDL_Texture* texture, const Quad& quad, const Color (&corners)[4],
                                        UvRect uv) {
    if (texture == nullptr)
        return;
    if (corners[0] == corners[1] && corners[0] == corners[2] && corners[0] == corners[3]) {
        DrawTexture(texture, quad, corners[0], uv);
        return;
    }
    if (corners[0].a <= 0.0f && corners[1].a <= 0.0f && corners[2].a <= 0.0f && corners[3].a <= 0.0f)
        return;
    // Texture coordinates run down the image in SDL, up it in a UvRect.
    const SDL_FPoint uvs[4] = {
        {uv.u0, 1.0f - uv.v0}, {uv.u0, 1.0f - uv.v1}, {uv.u1, 1.0f - uv.v1}, {uv.u1, 1.0f - uv.v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{quad.p[i].x, static_cast<float>(height_) - quad.p[i].y},
                          ToSdl(corners[i]), uvs[i]};
    // The vertex colours tint alone: a colour left on the texture by DrawTexture would tint again.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND); // corners may be translucent
    SDL_RenderGeometry(renderer_, texture, v, 4, QUAD_INDICES, 6);
    SDL_SetTextureBlendMode(texture, mode);
}

bool RenderContext::DrawSprite(const std::string& path, const Quad& quad, Color tint, UvRect uv) {
    // The raster size follows the quad's edges on screen, so rotation does not change it.
    float w = Vec2::Distance(quad.p[1], quad.p[2]) / std::max(std::fabs(uv.u1 - uv.u0), 1e-3f);
    float h = Vec2::Distance(quad.p[0], quad.p[1]) / std::max(std::fabs(uv.v1 - uv.v0), 1e-3f);
    const SpriteTexture* t = textures_.Get(path, w, h);
    if (t == nullptr)
        return false;
    if (!DrawContentOnly(*t, quad, tint, uv))
        DrawTexture(t->texture, quad, tint, uv);
    return true;
}

bool RenderContext::DrawContentOnly(const SpriteTexture& t, const Quad& quad, Color tint, UvRect uv) {
    // Only a whole image copied upright and pixel for pixel: there the transparent border is
    // exactly nothing, and leaving it out saves blending it.
    if (uv.u0 != 0.0f || uv.v0 != 0.0f || uv.u1 != 1.0f || uv.v1 != 1.0f || tint.a <= 0.0f)
        return false;
    if (t.contentWidth == t.width && t.contentHeight == t.height)
        return false;
    const auto top = static_cast<float>(height_);
    const Vec2 p0{quad.p[0].x, top - quad.p[0].y};
    const Vec2 p1{quad.p[1].x, top - quad.p[1].y};
    const Vec2 p2{quad.p[2].x, top - quad.p[2].y};
    const Vec2 p3{quad.p[3].x, top - quad.p[3].y};
    const Vec2 across = p3 - p0;
    const Vec2 down = p0 - p1;
    if (across.y != 0.0f || down.x != 0.0f || across.x <= 0.0f || down.y <= 0.0f)
        return false;
    // The same rectangle DrawTexture hands to SDL, as the software renderer rounds it.
    const float w = across.Magnitude();
    const float h = down.Magnitude();
    if (static_cast<int>(w) != t.width || static_cast<int>(h) != t.height)
        return false;
    const Vec2 centre = (p0 + p2) * 0.5f;
    if (t.contentWidth > 0 && t.contentHeight > 0) {
        const SDL_Rect src{t.contentX, t.contentY, t.contentWidth, t.contentHeight};
        const SDL_Rect dst{static_cast<int>(centre.x - w * 0.5f) + t.contentX,
                           static_cast<int>(centre.y - h * 0.5f) + t.contentY, t.contentWidth,
                           t.contentHeight};
        const SDL_Color c = ToSdl(tint);
        SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture, c.a);
        SDL_RenderCopy(renderer_, t.texture, &src, &dst);
    }
    return true;
}

void RenderContext::SetClip(const Rect* rect) {
    if (rect == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(rect->x + 0.5f));
    int x1 = static_cast<int>(std::floor(rect->xMax() + 0.5f));
    int yTop = static_cast<int>(std::floor(static_cast<float>(height_) - rect->yMax() + 0.5f));
    int yBottom = static_cast<int>(std::floor(static_cast<float>(height_) - rect->y + 0.5f));
    SDL_Rect r{x0, yTop, x1 - x0, yBottom - yTop};
    SDL_RenderSetClipRect(renderer_, &r);
}

} // namespace engine
