/*
 * Draws a text as one textured quad. The image comes from the context's text cache, made at its
 * on-screen pixel size, then is scaled back to local units, aligned in the rectangle and carried
 * to the screen by the transform.
 */
#include "engine/ui/Text.h"

#include "engine/render/RenderContext.h"
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

Text::Text() {
    color_ = Color::Black();
    raycastTarget_ = false;
}

void Text::DrawGraphic(RenderContext& context, const Transform::Affine& screenFromLocal, const Rect& rect) {
    if (text_.empty() || color_.a <= 0.0f || fontSize_ <= 0)
        return;
    // Screen pixels per local unit, measured along the local y axis (the direction of the glyphs' height).
    float scale = std::sqrt(screenFromLocal.c * screenFromLocal.c + screenFromLocal.d * screenFromLocal.d);
    if (scale <= 1e-6f)
        return;
    const Rect& r = rect;
    // The anchors run row by row, three to a row: MiddleRight is 5, so column 2 (right) and row 1
    // (middle).
    int column = static_cast<int>(alignment_) % 3;
    int row = static_cast<int>(alignment_) / 3;
    TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    float pixels = std::clamp(static_cast<float>(fontSize_) * scale, 1.0f,
                              static_cast<float>(TextCache::MAX_PIXEL_SIZE));
    int pixelSize = static_cast<int>(std::lround(pixels));
    // In screen pixels; 0 means wrapping is off, so a real width is kept at 1 or more.
    int wrapWidth = wrap_ ? static_cast<int>(std::floor(std::clamp(r.width * scale, 1.0f, 65536.0f))) : 0;
    const TextImage* image = context.texts().Get(text_, pixelSize, bold_, wrapWidth, align);
    if (image == nullptr)
        return;
    // Back to local units: an image 200 pixels wide at scale 2 covers 100.
    float w = static_cast<float>(image->width) / scale;
    float h = static_cast<float>(image->height) / scale;
    float x = column == 0 ? r.xMin() : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    // y grows upwards, so a text that is too tall spills downwards from an upper anchor and
    // upwards from a lower one.
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h * 0.5f : r.yMin();
    Quad quad;
    quad.p[0] = screenFromLocal.Apply({x, y}).xy();
    quad.p[1] = screenFromLocal.Apply({x, y + h}).xy();
    quad.p[2] = screenFromLocal.Apply({x + w, y + h}).xy();
    quad.p[3] = screenFromLocal.Apply({x + w, y}).xy();
    context.DrawTexture(image->texture, quad, color_);
}

} // namespace engine
