#pragma once
// A few worker threads that decode effect clips for AudioClip::Load, so that loading a scene's
// sounds does not hold up the frame that asks for them. A job's clip waits for its samples on
// first read; the pool finishes what is queued before it goes, so no clip is left waiting.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AudioDecodePool {
public:
    explicit AudioDecodePool(unsigned threads);
    /// Runs every job still queued, then joins.
    ~AudioDecodePool();
    AudioDecodePool(const AudioDecodePool&) = delete;
    AudioDecodePool& operator=(const AudioDecodePool&) = delete;

    void Submit(std::function<void()> job);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

} // namespace engine
