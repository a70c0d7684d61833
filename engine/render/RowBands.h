#pragma once
// A few threads that work through bands of a frame's rows side by side, the caller among them. A
// software renderer's frame is mostly blending, and rows apart never touch the same pixels.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RowBands {
public:
    using Work = void (*)(void* context, int fromRow, int toRow);

    /// `threads` counts the caller: 1 works every band on the caller alone.
    explicit RowBands(int threads);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    /// Calls work(context, from, to) over rows [top, bottom) cut into bands, each band once, and
    /// returns when every band is done.
    void Run(int top, int bottom, Work work, void* context);

private:
    void Serve();
    /// Works bands of the current run until none is left.
    void WorkBands();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    uint64_t generation_ = 0; // guarded by mutex_, as are the fields below
    bool stop_ = false;
    int busy_ = 0; // workers still in the current run
    int nextBand_ = 0;
    // The current run.
    Work work_ = nullptr;
    void* context_ = nullptr;
    int top_ = 0;
    int bottom_ = 0;
    int bandRows_ = 0;
    int bands_ = 0;
};

} // namespace engine
