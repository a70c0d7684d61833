/*
 * Cuts a range of rows into bands that the workers and the calling thread claim one by one under a
 * mutex. Run publishes the job and raises the generation, which wakes the workers in Serve; all
 * then draw from the same band counter. Run returns once every worker has checked out.
 */
#include "engine/render/RowBands.h"

#include <algorithm>

namespace engine {

namespace {
// Bands per thread: some parts of a frame cost far more than others, and a thread that finishes
// early takes another band.
constexpr int BANDS_PER_THREAD = 3;
} // namespace

RowBands::RowBands(int threads) {
    for (int i = 1; i < threads; ++i)
        workers_.emplace_back([this] { Serve(); });
}

RowBands::~RowBands() {
    {
        // Set under the lock, so a worker between testing its condition and sleeping cannot miss
        // the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& w : workers_)
        w.join();
}

void RowBands::Run(int top, int bottom, Work work, void* context) {
    if (bottom <= top)
        return;
    const int rows = bottom - top;
    const int bands = std::min(rows, threads() * BANDS_PER_THREAD);
    if (workers_.empty() || bands <= 1) {
        work(context, top, bottom);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = work;
        context_ = context;
        top_ = top;
        bottom_ = bottom;
        bands_ = bands;
        // Rounded up to cover every row: 10 rows in 6 bands make 2 a band, and the sixth has none
        // left.
        bandRows_ = (rows + bands - 1) / bands;
        nextBand_ = 0;
        // Counts every worker, even one that wakes too late to get a band, so none still reads
        // these fields when the next Run changes them.
        busy_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    WorkBands();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

void RowBands::WorkBands() {
    for (;;) {
        int band = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (nextBand_ >= bands_)
                return;
            band = nextBand_++;
        }
        const int from = top_ + band * bandRows_;
        work_(context_, from, std::min(from + bandRows_, bottom_));
    }
}

void RowBands::Serve() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_)
            return;
        seen = generation_;
        lock.unlock();
        WorkBands();
        lock.lock();
        if (--busy_ == 0)
            done_.notify_one();
    }
}

} // namespace engine
