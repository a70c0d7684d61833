#pragma once
// Draws turned textured quads straight into the pixels SDL's software renderer draws into. SDL's
// own software geometry shades each pixel through a generic path, some ten times dearer than this
// affine walk over the quad's rows; a frame of dust particles spent most of its time there.
//
// Only what this draws exactly as asked is taken: a rectangle's quad (a parallelogram) of one
// colour, copied, blended or added, from a streaming ARGB8888 texture (whose pixels the software renderer
// hands out as they are), into a 32-bit target. Anything else is left to SDL.

#include <SDL.h>

namespace engine {

struct DrawCommand;

class SoftwareQuads {
public:
    /// Draws into `target` from now on for this renderer (a software renderer over a surface of
    /// ours); null draws into its window's surface. Off again with Detach.
    static void Attach(SDL_Renderer* renderer, SDL_Surface* target);
    static void Detach(SDL_Renderer* renderer);
    /// A texture of the surface's pixels: for a renderer this draws for, a streaming ARGB8888 one,
    /// whose pixels it can read; SDL's own otherwise. Null, with SDL's error, when it cannot be made.
    static SDL_Texture* Texture(SDL_Renderer* renderer, SDL_Surface* surface);
    /// Draws a Quad command if it can, after what SDL has queued; false leaves it to SDL.
    static bool Draw(SDL_Renderer* renderer, const DrawCommand& command);
    /// The same for a Copy or CopyEx command, as the quad it covers: SDL's software renderer
    /// scales a copy through a generic path and turns one through a scratch image.
    static bool DrawCopy(SDL_Renderer* renderer, const DrawCommand& command);

    /// A Copy or CopyEx command upright at its own size, its source's top left at (x, y), row by
    /// row: SDL's software renderer tints or fades a copy through a generic path a pixel at a time.
    static bool DrawUpright(SDL_Renderer* renderer, const DrawCommand& command, int x, int y);

    /// An opaque Fill command, as SDL fills it but with plain stores: SDL's fill streams past the
    /// caches, so that every sprite blended over the frame next misses them.
    static bool DrawFill(SDL_Renderer* renderer, const DrawCommand& command);

    /// The pixel walk itself: the quad of `command` (SDL's pixels, y down) from `texture`'s pixels
    /// into `target`, within `clip`. False when the command is not one this draws.
    static bool Rasterise(SDL_Surface* target, const SDL_Rect& clip, const DrawCommand& command,
                          const Uint32* pixels, int pitch, int width, int height);
};

} // namespace engine
