/*
 * Decodes queued clips one at a time on a worker thread and delivers each by one of two routes.
 * With completeAtFrameEnd_ false the worker finishes the request itself; otherwise it parks the
 * clip in finished_, and CompletePending or Await hands it over. One mutex guards the queue and
 * the parked results, but the decode runs outside it.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"

#include <algorithm>

namespace engine {

AudioClipLoader::AudioClipLoader(bool completeAtFrameEnd) : completeAtFrameEnd_(completeAtFrameEnd) {
    worker_ = std::thread([this] { Run(); });
}

AudioClipLoader::~AudioClipLoader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
        // A request can outlive the loader, so its back pointer is cleared; a later isDone() would
        // otherwise call Await on a destroyed object.
        for (auto& request : due_)
            request->dueWith_ = nullptr;
        due_.clear();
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
        std::lock_guard lock(mutex_);
        results.swap(finished_);
        // With one clip parked, one decoding and two queued, the first is finished below and the
        // other three become due.
        for (Job& job : jobs_)
            Due(job.request);
        if (busy_)
            Due(running_);
    }
    for (auto& r : results)
        r.request->Finish(std::move(r.clip));
}

void AudioClipLoader::Due(const std::shared_ptr<AudioClipRequest>& request) {
    // A decode can span several frame ends; this keeps its request in due_ once.
    if (request->dueWith_ != nullptr)
        return;
    request->dueWith_ = this;
    due_.push_back(request);
}

void AudioClipLoader::Await(const AudioClipRequest& request) {
    Result result;
    {
        std::unique_lock lock(mutex_);
        auto mine = [&](const Result& r) { return r.request.get() == &request; };
        // Jobs decode in submission order, so earlier results may arrive first; the wait looks for
        // this request alone.
        decoded_.wait(lock, [&] { return std::any_of(finished_.begin(), finished_.end(), mine); });
        auto it = std::find_if(finished_.begin(), finished_.end(), mine);
        result = std::move(*it);
        finished_.erase(it);
        std::erase_if(due_, [&](const auto& r) { return r.get() == &request; });
    }
    result.request->dueWith_ = nullptr;
    result.request->Finish(std::move(result.clip));
}

void AudioClipLoader::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The job has left the queue, so these two fields keep it visible to CompletePending
        // during the unlocked decode.
        busy_ = true;
        running_ = job.request;
        lock.unlock();

        std::string name = job.file.stem().string();
        std::shared_ptr<AudioClip> clip = AudioClip::LoadFile(job.file, std::move(name), job.targetRate);

        lock.lock();
        busy_ = false;
        running_.reset();
        if (completeAtFrameEnd_)
            finished_.push_back({std::move(job.request), std::move(clip)});
        else
            job.request->Finish(std::move(clip));
        decoded_.notify_all();
    }
}

} // namespace engine
