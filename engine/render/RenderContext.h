#pragma once
// What a Drawable draws with during a frame: filled and textured quads in screen pixels (origin at
// the lower left, y up), sprites by resource path, and text. Quads are given by their four corners
// so that rotated, mirrored and folded objects draw as they are.

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/TextCache.h"

#include <string>
#include <string_view>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class DrawBatch;
class DrawList;
class TextureCache;
struct DrawCommand;
struct SpriteTexture;

/// Corners in screen pixels: the quad's own lower-left, upper-left, upper-right and lower-right.
struct Quad {
    Vec2 p[4];
};

/// The part of a texture shown on a quad: (u0, v0) at its lower-left corner, (u1, v1) at its upper
/// right, with v running up the image. Swapping u0 and u1 mirrors the image.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }

    void FillQuad(const Quad& quad, Color color);
    /// Fills an axis-aligned screen rectangle; without blending it replaces what is there.
    void FillRect(Rect rect, Color color, bool blend);
    void DrawTexture(SDL_Texture* texture, const Quad& quad, Color tint, UvRect uv = {});
    /// The same with a tint at each corner (in the quad's corner order), blended across it: colour
    /// gradients. Meant for small textures such as glyphs; equal corners draw as DrawTexture.
    void DrawTextureGradient(SDL_Texture* texture, const Quad& quad, const Color (&corners)[4],
                             UvRect uv = {});
    /// Draws a sprite resource over the quad; false when the sprite is missing (nothing drawn).
    bool DrawSprite(const std::string& path, const Quad& quad, Color tint, UvRect uv = {});
    /// Limits drawing to a screen rectangle; null lifts the limit.
    void SetClip(const Rect* rect);
    /// The screen pixels SetClip limits drawing to, from the top left as SDL counts them.
    SDL_Rect ClipRect(const Rect& rect) const;
    /// Draws into the list from now on instead of onto the screen; null draws at once again.
    void Record(DrawList* list);
    /// While on, nothing is drawn: each sprite is only noted with the texture cache (Prepare), at
    /// the size it would be drawn.
    void SetPreparing(bool preparing) { preparing_ = preparing; }
    /// Draws at once through the batch (null: one command at a time); its owner flushes it.
    void SetBatch(DrawBatch* batch) { batch_ = batch; }

private:
    /// Draws the sprite's visible box alone where that looks the same; false to draw it whole.
    bool DrawContentOnly(const SpriteTexture& texture, const Quad& quad, Color tint, UvRect uv);
    void Emit(const DrawCommand& command);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& texts_;
    int width_;
    int height_;
    DrawList* list_ = nullptr;
    DrawBatch* batch_ = nullptr;
    const SpriteTexture* drawingSprite_ = nullptr; // while DrawSprite draws it
    bool preparing_ = false;
};

} // namespace engine
