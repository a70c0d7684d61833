/*
 * Draws one sprite as a textured quad placed by its object's transform, and reports its size and
 * bounds in world terms. Enabling and disabling the component shows and hides it as a drawable.
 * Draw and bounds lay out the corners from the same pivot and size rules, so a change to one needs
 * the same change in the other.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
constexpr float PIXELS_PER_UNIT = 100.0f;
// A layer's position is its sorting index, so DEFAULT_LAYER has to follow "Default" if the order
// changes. Unknown names get that index too.
const std::array<const char*, 7> SORTING_LAYERS = {"Background", "Default",    "Decor", "Characters",
                                                   "Enemies",    "Foreground", "UI"};
constexpr int DEFAULT_LAYER = 1;
} // namespace

int SpriteRenderer::SortingLayerIndex(const std::string& layerName) {
    for (size_t i = 0; i < SORTING_LAYERS.size(); ++i)
        if (layerName == SORTING_LAYERS[i])
            return static_cast<int>(i);
    return DEFAULT_LAYER;
}

void SpriteRenderer::OnEnable() {
    ShowDrawable();
}

void SpriteRenderer::OnDisable() {
    HideDrawable();
}

Vec2 SpriteRenderer::drawnSize() const {
    // One nonzero side is enough to override the picture's size, so (2, 0) stays flat. Otherwise a
    // 250 pixel side becomes 2.5 units.
    if (size_.x != 0.0f || size_.y != 0.0f)
        return size_;
    Renderer* renderer = Renderer::Instance();
    if (renderer == nullptr || sprite_.empty())
        return {};
    auto natural = renderer->textures().NaturalSize(sprite_);
    return natural ? *natural / PIXELS_PER_UNIT : Vec2{};
}

Rect SpriteRenderer::bounds() const {
    Vec2 s = drawnSize();
    Transform::Affine m = transform().LocalToWorld();
    float x0 = -pivot_.x * s.x;
    float y0 = -pivot_.y * s.y;
    // All four corners are needed because the transform may turn the sprite: a 2 by 1 sprite
    // turned 90 degrees has bounds 1 by 2.
    Vec3 c[4] = {m.Apply({x0, y0}), m.Apply({x0, y0 + s.y}), m.Apply({x0 + s.x, y0 + s.y}),
                 m.Apply({x0 + s.x, y0})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec3& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(RenderContext& context, const Camera* camera) {
    if (camera == nullptr || sprite_.empty() || color_.a <= 0.0f)
        return;
    Vec2 s = size_;
    if (s.x == 0.0f && s.y == 0.0f) {
        auto natural = context.textures().NaturalSize(sprite_);
        if (!natural)
            return;
        s = *natural / PIXELS_PER_UNIT;
    }
    Transform::Affine m = camera->WorldToScreenMatrix().Then(transform().LocalToWorld());
    float x0 = -pivot_.x * s.x;
    float y0 = -pivot_.y * s.y;
    Quad quad;
    quad.p[0] = m.Apply({x0, y0}).xy();
    quad.p[1] = m.Apply({x0, y0 + s.y}).xy();
    quad.p[2] = m.Apply({x0 + s.x, y0 + s.y}).xy();
    quad.p[3] = m.Apply({x0 + s.x, y0}).xy();
    UvRect uv;
    // Flipping swaps texture coordinates and leaves the corners alone, so a flipped sprite keeps
    // its place and bounds even with an off-centre pivot.
    if (flipX_)
        std::swap(uv.u0, uv.u1);
    if (flipY_)
        std::swap(uv.v0, uv.v1);
    context.DrawSprite(sprite_, quad, color_, uv);
}

} // namespace engine
