/*
 * Serves small blocks from one free list and one current chunk per size class, and passes
 * everything else to operator new and delete. Allocate rounds the size up to a class, takes that
 * class's most recently freed block or else carves the next from its chunk, and Free pushes the
 * block back on the same list. Blocks carry no header, so Free finds the class from the given size
 * alone: a wrong size would put the block on another class's list. One mutex guards all the
 * classes.
 */
#include "engine/core/BlockPool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HG_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HG_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef HG_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#define HG_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define HG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define HG_POISON(p, n) ((void)(p), (void)(n))
#define HG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
// Chunks hold at least this many bytes, and a few dozen blocks of the largest class.
constexpr size_t CHUNK_BYTES = size_t{64} << 10;

#ifdef HG_ADDRESS_SANITIZER
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
} // namespace

struct BlockPool::State {
    // The link lies in the first bytes of the freed block itself, so the lists take no memory of
    // their own.
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr; // the current chunk's unused rest
        char* end = nullptr;
    };
    static constexpr size_t CLASSES = MAX_BLOCK / GRAIN;
    // Sizes 1 to 16 give class 0, 17 gives 1 and 512 gives 31, the last; 0 is handled apart
    // because 0 - 1 would wrap round.
    static size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }
    static size_t BlockBytes(size_t index) { return (index + 1) * GRAIN; }

    std::mutex mutex;
    SizeClass classes[CLASSES];
    std::vector<void*> chunks;
    size_t chunkBytes = 0;
};

BlockPool::BlockPool(bool pooled) : pooled_(pooled), state_(std::make_unique<State>()) {}

BlockPool::~BlockPool() {
    for (void* chunk : state_->chunks) {
        // Lifts the pool's poison, so that it does not stay on memory given back to the heap.
        HG_UNPOISON(chunk, CHUNK_BYTES);
        std::free(chunk);
    }
}

BlockPool& BlockPool::Shared(Kind kind) {
    // One pool for each Kind, in the order of the enum; a new Kind needs an entry here.
    static BlockPool* shared[4] = {new BlockPool(!SANITIZED), new BlockPool(!SANITIZED),
                                   new BlockPool(!SANITIZED), new BlockPool(!SANITIZED)};
    return *shared[static_cast<size_t>(kind)];
}

void* BlockPool::Allocate(size_t size) {
    if (!pooled_ || size > MAX_BLOCK)
        return ::operator new(size);
    const size_t index = State::ClassOf(size);
    const size_t blockSize = State::BlockBytes(index);
    std::lock_guard<std::mutex> lock(state_->mutex);
    State::SizeClass& c = state_->classes[index];
    if (c.free != nullptr) {
        State::FreeBlock* block = c.free;
        // Must come before the link is read, since Free poisoned it with the rest of the block.
        HG_UNPOISON(block, blockSize);
        c.free = block->next;
        return block;
    }
    // Both pointers start null, so a class without a chunk and one whose chunk is used up take the
    // same path.
    if (c.next == c.end) {
        void* chunk = std::aligned_alloc(GRAIN, CHUNK_BYTES);
        if (chunk == nullptr)
            throw std::bad_alloc();
        state_->chunks.push_back(chunk);
        state_->chunkBytes += CHUNK_BYTES;
        HG_POISON(chunk, CHUNK_BYTES);
        c.next = static_cast<char*>(chunk);
        // Rounded down to whole blocks, so that carving lands exactly on the end: 48-byte blocks
        // fit 65536 / 48 = 1365 times, and the last 16 bytes stay unused.
        c.end = c.next + CHUNK_BYTES / blockSize * blockSize;
    }
    void* block = c.next;
    c.next += blockSize;
    HG_UNPOISON(block, blockSize);
    return block;
}

void BlockPool::Free(void* block, size_t size) noexcept {
    if (block == nullptr)
        return;
    if (!pooled_ || size > MAX_BLOCK) {
#ifdef __cpp_sized_deallocation
        ::operator delete(block, size);
#else
        ::operator delete(block);
#endif
        return;
    }
    const size_t index = State::ClassOf(size);
    std::lock_guard<std::mutex> lock(state_->mutex);
    State::SizeClass& c = state_->classes[index];
    auto* freed = static_cast<State::FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
    // Poisoned link and all, until the pool hands it out again: a freed object touched is reported.
    HG_POISON(block, State::BlockBytes(index));
}

size_t BlockPool::chunkBytes() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->chunkBytes;
}

} // namespace engine
