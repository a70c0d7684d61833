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
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_map>

namespace engine {

namespace {
// The blocks mapped on their own, by address, with their mapping's length. Never destroyed: SDL
// may free a block after static destructors have run.
struct Mappings {
    std::mutex mutex;
    std::unordered_map<const void*, size_t> lengths;
};
Mappings& Mapped() {
    static Mappings* mappings = new Mappings;
    return *mappings;
}

size_t PageSize() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

size_t PageRounded(size_t size) {
    const size_t page = PageSize();
    return (size + page - 1) / page * page;
}

// The mapping's length when `p` is a block mapped here, else 0. Mappings start on a page: any
// other block is the C library's without a look-up.
size_t MappedLength(const void* p) {
    if (p == nullptr || reinterpret_cast<uintptr_t>(p) % PageSize() != 0)
        return 0;
    Mappings& mapped = Mapped();
    std::lock_guard<std::mutex> lock(mapped.mutex);
    const auto it = mapped.lengths.find(p);
    return it != mapped.lengths.end() ? it->second : 0;
}

// Fresh pages come zeroed from the system.
void* Map(size_t size) {
    const size_t length = PageRounded(size);
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    Mappings& mapped = Mapped();
    std::lock_guard<std::mutex> lock(mapped.mutex);
    mapped.lengths[p] = length;
    return p;
}

void Unmap(void* p, size_t length) {
    {
        Mappings& mapped = Mapped();
        std::lock_guard<std::mutex> lock(mapped.mutex);
        mapped.lengths.erase(p);
    }
    munmap(p, length);
}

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
    if (size >= SdlAllocator::MAPPED_SIZE)
        return Map(size);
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

// A mapped block stays mapped while it is large, and moves to the C library's heap when it is not.
void* ReallocateMapped(void* old, size_t length, size_t size) {
    if (size < SdlAllocator::MAPPED_SIZE) {
        void* p = Allocate(size);
        if (p != nullptr) {
            std::memcpy(p, old, size);
            Unmap(old, length);
        }
        return p;
    }
    const size_t wanted = PageRounded(size);
    void* p = old;
    if (wanted != length) {
        p = mremap(old, length, wanted, MREMAP_MAYMOVE);
        if (p == MAP_FAILED)
            return nullptr;
        Mappings& mapped = Mapped();
        std::lock_guard<std::mutex> lock(mapped.mutex);
        mapped.lengths.erase(old);
        mapped.lengths[p] = wanted;
    }
    // Pages added come zeroed; what a shrink left past the new end is zeroed here.
    std::memset(static_cast<char*>(p) + size, 0, wanted - size);
    return p;
}

void* Reallocate(void* old, size_t size) {
    if (size == 0)
        size = 1; // a C library realloc to 0 may free the block
    if (size > SdlAllocator::MAX_BLOCK)
        return nullptr; // the old block stays, as after any failed reallocation
    if (old == nullptr)
        return Allocate(size);
    if (const size_t length = MappedLength(old); length != 0)
        return ReallocateMapped(old, length, size);
    const size_t kept = malloc_usable_size(old);
    if (size >= SdlAllocator::MAPPED_SIZE) {
        void* p = Map(size);
        if (p != nullptr) {
            std::memcpy(p, old, std::min(kept, size));
            std::free(old);
        }
        return p;
    }
    void* p = std::realloc(old, size);
    if (p != nullptr)
        ZeroSlack(p, std::min(kept, size));
    return p;
}

void Free(void* p) {
    if (const size_t length = MappedLength(p); length != 0)
        Unmap(p, length);
    else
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

size_t SdlAllocator::MappedBlocks() {
    Mappings& mapped = Mapped();
    std::lock_guard<std::mutex> lock(mapped.mutex);
    return mapped.lengths.size();
}

} // namespace engine
