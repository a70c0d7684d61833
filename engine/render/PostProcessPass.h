#pragma once
// What a PostProcessLayer draws over its camera's area, as draw commands: a multiplying fill and an
// adding fill for the grade, then the vignette, a texture stretched over the area and blended. The
// same commands draw through the software renderer's own path where it takes them and through
// SDL's calls everywhere else, so a window on a graphics chip and a headless run grade alike.

#include "engine/render/DrawList.h"
#include "engine/render/PostProcessLayer.h"

#include <SDL.h>
#include <vector>

namespace engine {

class PostProcessPass {
public:
    /// Texels on each side of the vignette's texture.
    static constexpr int VIGNETTE_SIZE = 256;

    explicit PostProcessPass(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PostProcessPass();
    PostProcessPass(const PostProcessPass&) = delete;
    PostProcessPass& operator=(const PostProcessPass&) = delete;

    /// The commands of a pass with these settings over `area` (SDL's pixels, y down), in the order
    /// they are drawn; valid until the next call. The vignette's texture is made again only when
    /// its settings change.
    const std::vector<DrawCommand>& Commands(const PostProcessLayer::Settings& settings,
                                             const SDL_Rect& area);

private:
    /// The vignette's texture for the settings, or null (none asked for, or it cannot be made).
    SDL_Texture* Vignette(const PostProcessLayer::Settings& settings);

    SDL_Renderer* renderer_;
    SDL_Texture* vignette_ = nullptr;
    PostProcessLayer::Settings vignetteSettings_;
    std::vector<DrawCommand> commands_; // reused every frame
};

} // namespace engine
