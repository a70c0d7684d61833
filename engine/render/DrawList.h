#pragma once
// One camera's frame as the SDL calls that draw it, recorded before any is made: the renderer can
// then compare it with the last frame's, keep what did not change in a LayerCache, and leave out
// what falls outside the camera's area.

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct DrawCommand {
    enum class Kind : uint8_t {
        /// SDL_RenderCopy with whole-pixel rectangles.
        Copy,
        /// SDL_RenderCopyExF: turned, mirrored or fractional.
        CopyEx,
        /// SDL_RenderGeometry over one quad, with or without a texture.
        Quad,
        /// SDL_RenderFillRectF.
        Fill,
    };
    Kind kind = Kind::Fill;
    /// Drawn from a sprite of the texture cache (or a plain fill), so the same command draws the
    /// same pixels next frame.
    bool cacheable = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    /// The sprite texture's serial: a texture made at a freed one's address is another command.
    uint64_t serial = 0;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    /// Colour and alpha modulation of a copy; the colour of a fill.
    SDL_Color color{255, 255, 255, 255};
    SDL_Vertex vertices[4]{};
    /// Of a copy: the box of the texture's pixels that are not fully transparent, when known
    /// (empty: the whole texture).
    SDL_Rect content{};
    /// Every pixel the command may touch, in SDL's pixels (y down).
    SDL_FRect bounds{};

    /// The same command to a 64th of a pixel.
    bool operator==(const DrawCommand& o) const;
    /// Moves what the command draws by (dx, dy) pixels.
    void Shift(float dx, float dy);
    /// Fills `bounds` from the rest.
    void ComputeBounds();
    uint64_t Hash() const;
    /// Where a Copy lands in whole pixels: a part of a texture where SDL puts it drawing the whole
    /// texture, the texture's corner rounded and not the part's.
    SDL_Rect CopyPlace() const;
};

class DrawList {
public:
    void Clear() { commands_.clear(); }
    void Add(const DrawCommand& command);
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }

    /// Draws one command: through SoftwareQuads where it draws it, else with its SDL call, leaving
    /// the texture's blend mode as it found it.
    static void Execute(SDL_Renderer* renderer, const DrawCommand& command);
    /// The SDL call alone.
    static void ExecuteWithSdl(SDL_Renderer* renderer, const DrawCommand& command);
    /// Whether two commands may touch a common pixel.
    static bool Overlap(const SDL_FRect& a, const SDL_FRect& b);

private:
    std::vector<DrawCommand> commands_;
};

} // namespace engine
