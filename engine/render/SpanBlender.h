#pragma once
// Lays a row of texels over a row of a 32-bit target: tinted, then copied, blended or added. Four
// pixels go at a time in SSE2 where the processor has it; the pixel walk of turned quads and the
// upright copies share it, so both round exactly alike.

#include <SDL.h>

namespace engine {

class SpanBlender {
public:
    /// x / 255, rounded, for x up to 255 * 255.
    static unsigned Div255(unsigned x) {
        x += 128;
        return (x + (x >> 8)) >> 8;
    }

    /// Whether a blend mode is one this draws.
    static bool Accepts(SDL_BlendMode blend);

    /// `redHigh`: the target keeps red in bits 16 to 23 (ARGB, XRGB), else blue (ABGR, XBGR).
    /// `keepsAlpha`: the target's top byte is an alpha to update, not padding to keep.
    SpanBlender(SDL_BlendMode blend, SDL_Color tint, bool redHigh, bool keepsAlpha);

    /// Lays `n` ARGB8888 texels over `n` target pixels.
    void Blend(const Uint32* texels, Uint32* target, int n) const;
    /// The same a pixel at a time, the plain statement of what Blend does: both give the same bits.
    void BlendEach(const Uint32* texels, Uint32* target, int n) const;

private:
    enum class Mode { Copy, Blend, Add };

    Mode mode_;
    unsigned r_;
    unsigned g_;
    unsigned b_;
    unsigned a_;
    bool plain_; // white and opaque: texels as they are
    bool redHigh_;
    bool keepsAlpha_;
};

} // namespace engine
