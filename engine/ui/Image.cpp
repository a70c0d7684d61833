/*
 * Fits a sprite or plain colour into a rectangle, and decides which points of that rectangle take
 * a press. DrawGraphic and IsRaycastLocationValid both ask DrawnArea for the covered area and the
 * matching part of the sprite, so aspect and fill affect the picture and the press test alike.
 * Drawing takes the sprite's natural size from the context's textures, the press test from
 * SpriteAlphaMask.
 */
#include "engine/ui/Image.h"

#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAlphaMask.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The aspect fit comes first and the fill cut second, so the fill amount is a share of the fitted
// sprite. A square sprite in a 200 x 100 rectangle fits to 100 x 100, 50 in from the left; a
// horizontal fill of 0.25 then leaves 25 x 100 with u from 0 to 0.25.
bool Image::DrawnArea(Rect r, std::optional<Vec2> natural, Rect& area, UvRect& uv) const {
    uv = {};
    if (preserveAspect_ && !sprite_.empty()) {
        if (!natural)
            return false;
        if (natural->x > 0.0f && natural->y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            float spriteAspect = natural->x / natural->y;
            if (r.width / r.height > spriteAspect) {
                float w = r.height * spriteAspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            } else {
                float h = r.width / spriteAspect;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            }
        }
    }
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f)
            return false;
        float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal) {
            float w = r.width * f;
            // Origin 1 moves the near edge and the texture start by the same share, so the sprite
            // is cut, not squeezed: 0.25 shows u from 0.75 to 1.
            if (fillOrigin_ == 1) {
                r.x += r.width - w;
                uv.u0 = 1.0f - f;
            } else {
                uv.u1 = f;
            }
            r.width = w;
        } else {
            float h = r.height * f;
            if (fillOrigin_ == 1) {
                r.y += r.height - h;
                uv.v0 = 1.0f - f;
            } else {
                uv.v1 = f;
            }
            r.height = h;
        }
    }
    area = r;
    return true;
}

void Image::DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal, const Rect& rect) {
    if (color_.a <= 0.0f)
        return;
    Rect r;
    UvRect uv;
    const bool aspect = preserveAspect_ && !sprite_.empty();
    if (!DrawnArea(rect, aspect ? context.textures().NaturalSize(sprite_) : std::optional<Vec2>{}, r, uv))
        return;
    Quad quad;
    quad.p[0] = screenFromLocal.Apply({r.xMin(), r.yMin()}).xy();
    quad.p[1] = screenFromLocal.Apply({r.xMin(), r.yMax()}).xy();
    quad.p[2] = screenFromLocal.Apply({r.xMax(), r.yMax()}).xy();
    quad.p[3] = screenFromLocal.Apply({r.xMax(), r.yMin()}).xy();
    if (sprite_.empty())
        context.FillQuad(quad, color_);
    else
        context.DrawSprite(sprite_, quad, color_, uv);
}

bool Image::IsRaycastLocationValid(Vec2 local, const Rect& rect) const {
    if (alphaHitThreshold_ <= 0.0f || sprite_.empty())
        return true;
    SpriteAlphaMask& masks = SpriteAlphaMask::Instance();
    // A sprite that cannot be read catches presses on its whole rectangle, as without a threshold.
    const std::optional<Vec2> natural = masks.NaturalSize(sprite_);
    if (!natural)
        return true;
    Rect area;
    UvRect uv;
    // The size tests also keep the divisions below from dividing by zero.
    if (!DrawnArea(rect, natural, area, uv) || area.width <= 0.0f || area.height <= 0.0f ||
        !area.Contains(local))
        return false;
    const float a = (local.x - area.x) / area.width;
    const float b = (local.y - area.y) / area.height;
    const std::optional<float> alpha =
        masks.AlphaAt(sprite_, uv.u0 + (uv.u1 - uv.u0) * a, uv.v0 + (uv.v1 - uv.v0) * b);
    return !alpha || *alpha >= alphaHitThreshold_;
}

} // namespace engine
