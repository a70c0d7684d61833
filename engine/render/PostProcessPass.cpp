/*
 * Turns post-process settings into a short list of draw commands laid over a camera's area.
 * Commands builds the list in drawing order, multiply, lift, then vignette, and leaves out the
 * steps that would change nothing. The vignette is computed once on the CPU into a small square
 * texture, which is kept between calls and stretched over whatever area is asked for. Both the
 * list and the texture belong to this object, so a later call may replace what an earlier one
 * returned.
 */
#include "engine/render/PostProcessPass.h"

#include "engine/core/Log.h"
#include "engine/render/SoftwareQuads.h"

#include <string>

namespace engine {

namespace {
constexpr const char* TAG = "Renderer";

// Alpha is forced to 255 because SDL's additive blend scales the colour by it: the lift is then
// added in full.
SDL_Color Opaque(Color c) {
    return {c.R8(), c.G8(), c.B8(), 255};
}

DrawCommand Fill(const SDL_Rect& area, SDL_Color color, SDL_BlendMode blend) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Fill;
    command.blend = blend;
    command.color = color;
    command.dst = SDL_FRect{static_cast<float>(area.x), static_cast<float>(area.y),
                            static_cast<float>(area.w), static_cast<float>(area.h)};
    command.ComputeBounds();
    return command;
}
} // namespace

PostProcessPass::~PostProcessPass() {
    if (vignette_ != nullptr)
        SDL_DestroyTexture(vignette_);
}

SDL_Texture* PostProcessPass::Vignette(const PostProcessLayer::Settings& s) {
    if (s.vignetteIntensity <= 0.0f)
        return nullptr;
    // Only the vignette's own settings are compared, so an animated grade does not rebuild the
    // texture.
    const bool same = vignette_ != nullptr && s.vignetteColor == vignetteSettings_.vignetteColor &&
                      s.vignetteIntensity == vignetteSettings_.vignetteIntensity &&
                      s.vignetteSmoothness == vignetteSettings_.vignetteSmoothness;
    if (same)
        return vignette_;
    if (vignette_ != nullptr)
        SDL_DestroyTexture(vignette_);
    vignette_ = nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, VIGNETTE_SIZE, VIGNETTE_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(TAG, std::string("cannot make the vignette: ") + SDL_GetError());
        return nullptr;
    }
    const SDL_Color c = Opaque(s.vignetteColor);
    for (int y = 0; y < VIGNETTE_SIZE; ++y) {
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < VIGNETTE_SIZE; ++x) {
            // Sampled at texel centres, which keeps the picture symmetric: columns 0 and 255 lie
            // equally far from the middle.
            const float u = (static_cast<float>(x) + 0.5f) / VIGNETTE_SIZE;
            const float v = (static_cast<float>(y) + 0.5f) / VIGNETTE_SIZE;
            // Adding 0.5 rounds to nearest: an alpha of 0.5 becomes 128, not 127.
            const auto a = static_cast<Uint32>(PostProcessLayer::VignetteAlpha(s, u, v) * 255.0f + 0.5f);
            row[x] = (a << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
        }
    }
    vignette_ = SoftwareQuads::Texture(renderer_, surface);
    SDL_FreeSurface(surface);
    if (vignette_ == nullptr) {
        Log::Error(TAG, std::string("cannot make the vignette's texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(vignette_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(vignette_, SDL_ScaleModeLinear);
    // Recorded only on success; after a failure vignette_ stays null, so the next call tries
    // again.
    vignetteSettings_ = s;
    return vignette_;
}

const std::vector<DrawCommand>& PostProcessPass::Commands(const PostProcessLayer::Settings& s,
                                                          const SDL_Rect& area) {
    commands_.clear();
    if (area.w <= 0 || area.h <= 0)
        return commands_;
    const SDL_Color multiply = Opaque(s.gradeMultiply);
    // Tested after conversion to bytes, so a multiplier too close to 1 to alter a pixel costs no
    // fill.
    if (multiply.r != 255 || multiply.g != 255 || multiply.b != 255)
        commands_.push_back(Fill(area, multiply, SDL_BLENDMODE_MOD));
    const SDL_Color lift = Opaque(s.gradeLift);
    if (lift.r != 0 || lift.g != 0 || lift.b != 0)
        commands_.push_back(Fill(area, lift, SDL_BLENDMODE_ADD));
    // The texture already carries colour and opacity, so the command sets no tint.
    if (SDL_Texture* vignette = Vignette(s)) {
        DrawCommand command;
        command.kind = DrawCommand::Kind::CopyEx;
        command.blend = SDL_BLENDMODE_BLEND;
        command.texture = vignette;
        command.src = SDL_Rect{0, 0, VIGNETTE_SIZE, VIGNETTE_SIZE};
        command.dst = SDL_FRect{static_cast<float>(area.x), static_cast<float>(area.y),
                                static_cast<float>(area.w), static_cast<float>(area.h)};
        command.ComputeBounds();
        commands_.push_back(command);
    }
    return commands_;
}

} // namespace engine
