/*
 * Checks how the block pool places, reuses and separates memory. Requests are rounded up to a
 * multiple of 16 bytes, and blocks of one rounded size are kept apart from those of other sizes.
 * Free is told the size again, so each test passes the one it allocated with, or one that rounds
 * to the same block. A pool made with false leaves all of this to the ordinary allocator.
 */
#include "engine/core/BlockPool.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace engine {
namespace {

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Blocks of one size follow one another in the order they are made, whatever is made between.
TEST(BlockPoolTest, BlocksOfASizeLieSideBySideInTheOrderMade) {
    BlockPool pool(true);
    std::vector<void*> objects;
    std::vector<void*> others;
    for (int i = 0; i < 100; ++i) {
        objects.push_back(pool.Allocate(104));
        others.push_back(pool.Allocate(40));
        others.push_back(pool.Allocate(352));
    }
    // 104 bytes take 112, in chunks of 64 kilobytes: 100 of them fit one chunk.
    for (size_t i = 1; i < objects.size(); ++i)
        EXPECT_EQ(Address(objects[i]) - Address(objects[i - 1]), 112u) << i;
    // The 112-byte spacing is seven times 16, so alignment carries over from one block to the
    // next.
    for (void* p : objects)
        EXPECT_EQ(Address(p) % 16, 0u);
    for (void* p : objects)
        pool.Free(p, 104);
    // The two sizes were pushed in turn, so even indices hold 40 bytes and odd ones 352.
    for (size_t i = 0; i < others.size(); ++i)
        pool.Free(others[i], i % 2 == 0 ? 40 : 352);
}

TEST(BlockPoolTest, AFreedBlockIsReusedByTheNextOfItsSize) {
    BlockPool pool(true);
    void* a = pool.Allocate(64);
    void* b = pool.Allocate(64);
    pool.Free(a, 64);
    void* other = pool.Allocate(80);
    EXPECT_NE(other, a) << "another size keeps to its own blocks";
    EXPECT_EQ(pool.Allocate(57), a) << "57 bytes take a 64-byte block";
    // Taken before the large request, so that any growth of the chunks would be that request's
    // doing.
    const size_t chunks = pool.chunkBytes();
    void* large = pool.Allocate(BlockPool::MAX_BLOCK + 1);
    EXPECT_EQ(pool.chunkBytes(), chunks) << "a large block is the ordinary allocator's";
    pool.Free(large, BlockPool::MAX_BLOCK + 1);
    pool.Free(a, 57);
    pool.Free(b, 64);
    pool.Free(other, 80);
}

TEST(BlockPoolTest, UnpooledHandsEveryBlockToTheOrdinaryAllocator) {
    BlockPool pool(false);
    void* p = pool.Allocate(32);
    // Touches the whole block, so the memory must really be usable and not just a non-null
    // pointer.
    std::memset(p, 0xAB, 32);
    pool.Free(p, 32);
    EXPECT_EQ(pool.chunkBytes(), 0u);
}

// Threads making and freeing blocks at once never get a block another holds.
TEST(BlockPoolTest, ThreadsNeverShareABlock) {
    BlockPool pool(true);
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 2000;
    std::vector<std::thread> threads;
    // One slot for each thread, written by that thread alone and read after the joins, so no lock
    // is needed.
    std::vector<int> corrupted(THREADS, 0);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&pool, &corrupted, t] {
            struct Held {
                unsigned char* block;
                size_t size;
            };
            std::vector<Held> held;
            // Stops at the first wrong byte, so the count is of damaged blocks, not bytes.
            auto check = [&](const Held& h) {
                for (size_t k = 0; k < h.size; ++k)
                    if (h.block[k] != t + 1) {
                        ++corrupted[static_cast<size_t>(t)];
                        return;
                    }
            };
            for (int r = 0; r < ROUNDS; ++r) {
                // Gives 16 to 320 bytes. As 7 and 20 share no factor, a thread goes through all 20
                // sizes in 20 rounds.
                const size_t size = 16 + static_cast<size_t>((r * 7 + t) % 20) * 16;
                auto* p = static_cast<unsigned char*>(pool.Allocate(size));
                // The fill is the thread's own number from 1 to 4, so another holder's write would
                // show.
                std::memset(p, t + 1, size);
                held.push_back({p, size});
                // Freeing one block in three rounds mixes reuse with fresh blocks while the held
                // set keeps growing; 1334 are left for the loop at the end.
                if (r % 3 == 2) {
                    const auto middle = held.begin() + static_cast<std::ptrdiff_t>(held.size() / 2);
                    // Must come before Free: afterwards another thread may rightly own the block
                    // and write to it.
                    check(*middle);
                    pool.Free(middle->block, middle->size);
                    held.erase(middle);
                }
            }
            for (const Held& h : held) {
                check(h);
                pool.Free(h.block, h.size);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < THREADS; ++t)
        EXPECT_EQ(corrupted[static_cast<size_t>(t)], 0) << "thread " << t;
}

} // namespace
} // namespace engine
