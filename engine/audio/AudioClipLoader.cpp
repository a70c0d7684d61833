#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"

namespace engine {

AudioClipLoader::AudioClipLoader(bool completeAtFrameEnd) : completeAtFrameEnd_(completeAtFrameEnd) {
    worker_ = std::thread([this] { Run(); });
}

AudioClipLoader::~AudioClipLoader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void AudioClipLoader::Submit(std::shared_ptr<AudioClipRequest> request, std::filesystem::path file,
                             int targetRate) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(request), std::move(file), targetRate});
    }
    wake_.notify_one();
}

void AudioClipLoader::CompletePending() {
    std::vector<Result> results;
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
        results.swap(finished_);
    }
    for (auto& r : results)
        r.request->Finish(std::move(r.clip));
}

void AudioClipLoader::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();

        std::string name = job.file.stem().string();
        std::shared_ptr<AudioClip> clip = AudioClip::LoadFile(job.file, std::move(name), job.targetRate);

        lock.lock();
        busy_ = false;
        if (completeAtFrameEnd_)
            finished_.push_back({std::move(job.request), std::move(clip)});
        else
            job.request->Finish(std::move(clip));
        if (jobs_.empty())
            idle_.notify_all();
    }
}

} // namespace engine
