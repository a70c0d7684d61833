/*
 * Keeps a process-wide holder count for each SDL part: the constructor starts a part when its
 * count is zero, the destructor stops it when the last holder goes.
 */
#include "engine/render/SdlSubsystem.h"

#include "engine/render/SdlAllocator.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
int g_counts[2] = {0, 0};

int& Count(SdlSubsystem::Kind kind) {
    return g_counts[kind == SdlSubsystem::Kind::Video ? 0 : 1];
}
} // namespace

SdlSubsystem::SdlSubsystem(Kind kind) : kind_(kind) {
    // Goes first, so that the start itself can already use the zeroing functions.
    SdlAllocator::Install();
    int& count = Count(kind);
    if (count == 0) {
        if (kind == Kind::Video) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
        } else if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
        }
    }
    // Reached only after a successful start: a throw leaves the count at zero, and the next holder
    // tries again.
    ++count;
}

SdlSubsystem::~SdlSubsystem() {
    int& count = Count(kind_);
    if (--count > 0)
        return;
    if (kind_ == Kind::Video)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    else
        TTF_Quit();
}

int SdlSubsystem::HolderCount(Kind kind) {
    return Count(kind);
}

} // namespace engine
