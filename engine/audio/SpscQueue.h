#pragma once
// A bounded single-producer single-consumer ring: the main thread pushes, the audio thread pops,
// neither ever waits or allocates after construction.

#include <atomic>
#include <cstddef>
#include <memory>

namespace engine {

template <class T> class SpscQueue {
public:
    /// Capacity is rounded up to a power of two.
    explicit SpscQueue(size_t capacity) {
        size_t n = 1;
        while (n < capacity)
            n <<= 1;
        mask_ = n - 1;
        slots_ = std::make_unique<T[]>(n);
    }

    /// Producer side. False when the ring is full.
    bool Push(const T& value) {
        size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) > mask_)
            return false;
        slots_[head & mask_] = value;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    /// Consumer side. False when the ring is empty.
    bool Pop(T& out) {
        size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return false;
        out = slots_[tail & mask_];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::unique_ptr<T[]> slots_;
    size_t mask_ = 0;
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

} // namespace engine
