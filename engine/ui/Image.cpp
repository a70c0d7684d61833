#include "engine/ui/Image.h"

#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"

namespace engine {

void Image::DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal, const Rect& rect) {
    if (color_.a <= 0.0f)
        return;
    Rect r = rect;
    if (preserveAspect_ && !sprite_.empty()) {
        auto natural = context.textures().NaturalSize(sprite_);
        if (!natural)
            return;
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
    UvRect uv;
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f)
            return;
        float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal) {
            float w = r.width * f;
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

} // namespace engine
