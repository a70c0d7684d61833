#pragma once
// Draws turned textured quads straight into the pixels SDL's software renderer draws into. SDL's
// own software geometry shades each pixel through a generic path, some ten times dearer than this
// affine walk over the quad's rows; a frame of dust particles spent most of its time there.
//
// Only what this draws exactly as asked is taken: a rectangle's quad (a parallelogram) of one
// colour, copied, blended or added, from a streaming ARGB8888 texture (whose pixels the software renderer
// hands out as they are), into a 32-bit target. Anything else is left to SDL.

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <cstdint>

namespace engine {

class SoftwareQuads {
public:
    /// A command made ready to be drawn by this: the pixels it reads (its texture locked until
    /// Release) and those it writes, within its clip. Planned on the renderer's thread; Run may then
    /// draw any band of its rows from any thread, each pixel as a whole draw would.
    struct Job {
        enum class Kind : uint8_t { Quad, Upright, Fill };
        Kind kind = Kind::Fill;
        DrawCommand command; // a copy drawn as a quad has its quad here
        SDL_Surface* target = nullptr;
        SDL_Rect clip{};
        bool redHigh = false;
        SDL_Texture* locked = nullptr;
        const Uint32* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
        int x = 0; // an upright copy's source corner on the target
        int y = 0;
        Uint32 fill = 0; // a fill's pixel
        int top = 0;     // the rows it may write: [top, bottom)
        int bottom = 0;
    };

    /// Plans a command the way Execute draws it here (an opaque fill, an upright copy at its own
    /// size, a turned or scaled copy, a quad); false leaves it to SDL, with nothing locked.
    static bool Plan(SDL_Renderer* renderer, const DrawCommand& command, Job& job);
    /// Draws a planned command's rows in [fromRow, toRow).
    static void Run(const Job& job, int fromRow, int toRow);
    /// Unlocks a planned command's texture.
    static void Release(Job& job);
    /// Plans a command and draws all of it now; false leaves it to SDL.
    static bool DrawAny(SDL_Renderer* renderer, const DrawCommand& command);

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

private:
    static bool PlanFill(SDL_Renderer* renderer, const DrawCommand& command, Job& job);
    static bool PlanQuad(SDL_Renderer* renderer, const DrawCommand& command, Job& job);
    static bool PlanUpright(SDL_Renderer* renderer, const DrawCommand& command, int x, int y, Job& job);
    static bool PlanCopy(SDL_Renderer* renderer, const DrawCommand& command, Job& job);
};

} // namespace engine
