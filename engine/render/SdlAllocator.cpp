#include "engine/render/SdlAllocator.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <string>

namespace engine {

namespace {
// The usable size of a block can exceed what was asked for; that slack is zeroed too, so a later
// reallocation that grows in place has nothing old to show.
void ZeroSlack(void* p, size_t from) {
    const size_t usable = malloc_usable_size(p);
    if (usable > from)
        std::memset(static_cast<char*>(p) + from, 0, usable - from);
}

void* Allocate(size_t size) {
    if (size > SdlAllocator::MAX_BLOCK)
        return nullptr;
    void* p = std::calloc(1, size == 0 ? 1 : size);
    if (p != nullptr)
        ZeroSlack(p, size);
    return p;
}

void* AllocateArray(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    return Allocate(count * size);
}

void* Reallocate(void* old, size_t size) {
    if (size == 0)
        size = 1; // a C library realloc to 0 may free the block
    if (size > SdlAllocator::MAX_BLOCK)
        return nullptr; // the old block stays, as after any failed reallocation
    const size_t kept = old != nullptr ? malloc_usable_size(old) : 0;
    void* p = std::realloc(old, size);
    if (p != nullptr)
        ZeroSlack(p, std::min(kept, size));
    return p;
}

void Free(void* p) {
    std::free(p);
}
} // namespace

void SdlAllocator::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (SDL_SetMemoryFunctions(Allocate, AllocateArray, Reallocate, Free) != 0) {
            Log::Warning("Renderer", std::string("SDL keeps its own memory functions: ") + SDL_GetError());
        }
    });
}

} // namespace engine
