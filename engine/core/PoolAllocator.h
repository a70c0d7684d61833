#pragma once
// A standard allocator over the shared BlockPool, for std::allocate_shared: an object and its
// shared count in one block of the pool.

#include "engine/core/BlockPool.h"

#include <cstddef>

namespace engine {

template <class T> class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U> PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= BlockPool::GRAIN, "the pool aligns blocks to 16 bytes");
        return static_cast<T*>(BlockPool::Shared(BlockPool::Kind::Counted).Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        BlockPool::Shared(BlockPool::Kind::Counted).Free(p, n * sizeof(T));
    }

    template <class U> bool operator==(const PoolAllocator<U>& /*other*/) const noexcept { return true; }
};

} // namespace engine
