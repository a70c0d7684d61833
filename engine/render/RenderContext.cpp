#include "engine/render/RenderContext.h"

#include "engine/render/DrawBatch.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Sides in pixels up to which a turned texture is drawn as geometry.
constexpr int SMALL_TEXTURE = 128;

SDL_Color ToSdl(Color c) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

// The texture's own blend mode, except that an opaque texture (no blending) is blended after all
// while faded, or turned or mirrored: a turned copy has transparent corners.
SDL_BlendMode BlendFor(SDL_Texture* texture, Uint8 alpha, bool turned) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    return mode == SDL_BLENDMODE_NONE && (alpha < 255 || turned) ? SDL_BLENDMODE_BLEND : mode;
}
} // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, int width,
                             int height)
    : renderer_(renderer), textures_(textures), texts_(texts), width_(width), height_(height) {}

void RenderContext::FillQuad(const Quad& quad, Color color) {
    if (color.a <= 0.0f)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    SDL_Color c = ToSdl(color);
    for (int i = 0; i < 4; ++i)
        command.vertices[i] = SDL_Vertex{SDL_FPoint{quad.p[i].x, static_cast<float>(height_) - quad.p[i].y},
                                         c, SDL_FPoint{0, 0}};
    Emit(command);
}

void RenderContext::FillRect(Rect rect, Color color, bool blend) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Fill;
    command.blend = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    command.color = ToSdl(color);
    command.dst =
        SDL_FRect{rect.x, static_cast<float>(height_) - rect.y - rect.height, rect.width, rect.height};
    // A plain fill draws the same again next frame.
    command.cacheable = true;
    Emit(command);
}

void RenderContext::DrawTexture(SDL_Texture* texture, const Quad& quad, Color tint, UvRect uv) {
    if (texture == nullptr || tint.a <= 0.0f)
        return;
    // A quad is a rectangle turned and maybe mirrored: drawn as a rotated copy, because SDL's
    // software geometry path overflows its fixed-point maths on large textures.
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const UvRect shown = uv;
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
    int flip = (flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (flipVertical ? SDL_FLIP_VERTICAL : 0);
    const double degrees = angle * 57.29578f;
    const SDL_BlendMode blend = BlendFor(texture, c.a, degrees != 0.0 || flip != 0);
    DrawCommand command;
    command.cacheable = drawingSprite_ != nullptr;
    command.serial = drawingSprite_ != nullptr ? drawingSprite_->serial : 0;
    if (degrees != 0.0 && src.w <= SMALL_TEXTURE && src.h <= SMALL_TEXTURE && w <= 2 * SMALL_TEXTURE &&
        h <= 2 * SMALL_TEXTURE) {
        // A small turned image (particles, mostly) is drawn as the quad it is: SDL's software
        // renderer turns a copy by making a turned image first, every time.
        command.kind = DrawCommand::Kind::Quad;
        command.blend = blend;
        command.texture = texture;
        const SDL_FPoint uvs[4] = {{shown.u0, 1.0f - shown.v0},
                                   {shown.u0, 1.0f - shown.v1},
                                   {shown.u1, 1.0f - shown.v1},
                                   {shown.u1, 1.0f - shown.v0}};
        const Vec2 corners[4] = {p0, p1, p2, p3};
        for (int i = 0; i < 4; ++i)
            command.vertices[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, c, uvs[i]};
        Emit(command);
        return;
    }
    command.kind = DrawCommand::Kind::CopyEx;
    if (drawingSprite_ != nullptr)
        command.content = SDL_Rect{drawingSprite_->contentX, drawingSprite_->contentY,
                                   drawingSprite_->contentWidth, drawingSprite_->contentHeight};
    command.blend = blend;
    command.texture = texture;
    command.src = src;
    command.dst = dst;
    command.angle = degrees;
    command.flip = static_cast<SDL_RendererFlip>(flip);
    command.color = c;
    Emit(command);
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
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.texture = texture;
    for (int i = 0; i < 4; ++i)
        command.vertices[i] = SDL_Vertex{SDL_FPoint{quad.p[i].x, static_cast<float>(height_) - quad.p[i].y},
                                         ToSdl(corners[i]), uvs[i]};
    // The vertex colours tint alone (the texture's own colour stays white), and the corners may be
    // translucent.
    command.blend = SDL_BLENDMODE_BLEND;
    Emit(command);
}

bool RenderContext::DrawSprite(const std::string& path, const Quad& quad, Color tint, UvRect uv) {
    // The raster size follows the quad's edges on screen, so rotation does not change it.
    float w = Vec2::Distance(quad.p[1], quad.p[2]) / std::max(std::fabs(uv.u1 - uv.u0), 1e-3f);
    float h = Vec2::Distance(quad.p[0], quad.p[1]) / std::max(std::fabs(uv.v1 - uv.v0), 1e-3f);
    if (preparing_) {
        textures_.Prepare(path, w, h);
        return true;
    }
    const SpriteTexture* t = textures_.Get(path, w, h);
    if (t == nullptr)
        return false;
    drawingSprite_ = t;
    if (!DrawContentOnly(*t, quad, tint, uv))
        DrawTexture(t->texture, quad, tint, uv);
    drawingSprite_ = nullptr;
    return true;
}

bool RenderContext::DrawContentOnly(const SpriteTexture& t, const Quad& quad, Color tint, UvRect uv) {
    // Only a whole image copied upright and pixel for pixel (within a pixel, as the software
    // renderer rounds it): there the transparent border is exactly nothing, and leaving it out
    // saves blending it; and a copy at the texture's own size is not scaled.
    if (uv.u0 != 0.0f || uv.v0 != 0.0f || uv.u1 != 1.0f || uv.v1 != 1.0f || tint.a <= 0.0f)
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
    const float w = across.Magnitude();
    const float h = down.Magnitude();
    if (std::fabs(w - static_cast<float>(t.width)) >= 1.0f ||
        std::fabs(h - static_cast<float>(t.height)) >= 1.0f)
        return false;
    if (t.contentWidth <= 0 || t.contentHeight <= 0)
        return true;
    // Where the texture's top left lands; kept fractional, so that the layer cache sees it hold
    // still relative to a sliding camera (DrawList::Execute rounds it as SDL does).
    const Vec2 centre = (p0 + p2) * 0.5f;
    const float left = centre.x - static_cast<float>(t.width) * 0.5f;
    const float upper = centre.y - static_cast<float>(t.height) * 0.5f;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Copy;
    command.cacheable = true;
    command.color = ToSdl(tint);
    command.blend = BlendFor(t.texture, command.color.a, false);
    command.texture = t.texture;
    command.serial = t.serial;
    command.src = SDL_Rect{t.contentX, t.contentY, t.contentWidth, t.contentHeight};
    command.dst = SDL_FRect{left + static_cast<float>(t.contentX), upper + static_cast<float>(t.contentY),
                            static_cast<float>(t.contentWidth), static_cast<float>(t.contentHeight)};
    Emit(command);
    return true;
}

void RenderContext::Record(DrawList* list) {
    list_ = list;
}

void RenderContext::Emit(const DrawCommand& command) {
    if (preparing_)
        return;
    if (list_ != nullptr)
        list_->Add(command);
    else if (batch_ != nullptr)
        batch_->Add(command);
    else
        DrawList::Execute(renderer_, command);
}

void RenderContext::SetClip(const Rect* rect) {
    if (rect == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = ClipRect(*rect);
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Rect RenderContext::ClipRect(const Rect& rect) const {
    int x0 = static_cast<int>(std::floor(rect.x + 0.5f));
    int x1 = static_cast<int>(std::floor(rect.xMax() + 0.5f));
    int yTop = static_cast<int>(std::floor(static_cast<float>(height_) - rect.yMax() + 0.5f));
    int yBottom = static_cast<int>(std::floor(static_cast<float>(height_) - rect.y + 0.5f));
    return SDL_Rect{x0, yTop, x1 - x0, yBottom - yTop};
}

} // namespace engine
