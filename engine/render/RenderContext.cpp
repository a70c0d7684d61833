#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"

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
    // SDL's texture coordinates start at the top row.
    const SDL_FPoint tex[4] = {
        {uv.u0, 1.0f - uv.v0}, {uv.u0, 1.0f - uv.v1}, {uv.u1, 1.0f - uv.v1}, {uv.u1, 1.0f - uv.v0}};
    SDL_Color c = ToSdl(tint);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{quad.p[i].x, static_cast<float>(height_) - quad.p[i].y}, c, tex[i]};
    SDL_RenderGeometry(renderer_, texture, v, 4, QUAD_INDICES, 6);
}

bool RenderContext::DrawSprite(const std::string& path, const Quad& quad, Color tint, UvRect uv) {
    // The raster size follows the quad's edges on screen, so rotation does not change it.
    float w = Vec2::Distance(quad.p[1], quad.p[2]) / std::max(std::fabs(uv.u1 - uv.u0), 1e-3f);
    float h = Vec2::Distance(quad.p[0], quad.p[1]) / std::max(std::fabs(uv.v1 - uv.v0), 1e-3f);
    const SpriteTexture* t = textures_.Get(path, w, h);
    if (t == nullptr)
        return false;
    DrawTexture(t->texture, quad, tint, uv);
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
