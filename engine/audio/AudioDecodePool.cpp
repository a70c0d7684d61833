/*
 * Runs submitted jobs on a fixed set of threads sharing one queue. Jobs are taken in submission
 * order but may finish in another, since each runs outside the lock.
 */
#include "engine/audio/AudioDecodePool.h"

#include <algorithm>

namespace engine {

AudioDecodePool::AudioDecodePool(unsigned threads) {
    // A request for zero threads still starts one, or queued jobs would never run.
    for (unsigned k = 0; k < std::max(threads, 1u); ++k)
        workers_.emplace_back([this] { Run(); });
}

AudioDecodePool::~AudioDecodePool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Joining must follow the unlock above, because workers need the mutex to drain the queue.
    for (std::thread& worker : workers_)
        worker.join();
}

void AudioDecodePool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AudioDecodePool::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty())
            return; // stopping, and nothing left to decode
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr; // what it holds goes outside the lock
        lock.lock();
    }
}

} // namespace engine
