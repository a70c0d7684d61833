#pragma once
// Blocks of memory in classes of size, each class carved from chunks of its own: the engine's
// objects, routines and tweens of one size then lie side by side in the order they were made, so a
// frame that walks thousands of them reads memory in long runs instead of hopping through a heap
// where every object sits among the others it was made with. A freed block is reused by the next
// of its size; chunks are kept for the life of the process.
//
// Thread-safe. In a build with the address sanitizer the shared pool hands every block to the
// ordinary allocator, so that the sanitizer still sees each object's life.

#include <cstddef>
#include <memory>

namespace engine {

class BlockPool {
public:
    /// Blocks larger than this come from the ordinary allocator.
    static constexpr size_t MAX_BLOCK = 512;
    static constexpr size_t GRAIN = 16;

    /// `pooled` false hands every block to the ordinary allocator.
    explicit BlockPool(bool pooled);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// What a shared pool holds: each kind has its own, so that a walk over one kind does not read
    /// past blocks of another between.
    enum class Kind { Objects, Counted, Routines, RoutineFrames };
    /// The engine's pool of a kind, made on first use and never destroyed (objects may outlive any
    /// order of static destruction).
    static BlockPool& Shared(Kind kind);

    /// At least `size` bytes, aligned to 16; throws std::bad_alloc when memory runs out.
    void* Allocate(size_t size);
    /// Gives back a block of Allocate(size) with the same size.
    void Free(void* block, size_t size) noexcept;

    /// Bytes held in chunks (tests).
    size_t chunkBytes() const;

private:
    struct State; // the classes' free blocks and chunks, behind a lock

    const bool pooled_;
    std::unique_ptr<State> state_;
};

} // namespace engine
