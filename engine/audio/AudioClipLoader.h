#pragma once
// One worker thread that decodes clips for AudioClip::LoadAsync. In a window run a request is done
// as soon as its clip is decoded; in a headless run the frame loop waits for the worker at the end of
// the frame and only then marks the frame's requests done, so a run repeats exactly.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AudioClip;
class AudioClipRequest;

class AudioClipLoader {
public:
    explicit AudioClipLoader(bool completeAtFrameEnd);
    /// Lets the current decode finish; requests still queued are never done.
    ~AudioClipLoader();
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;

    void Submit(std::shared_ptr<AudioClipRequest> request, std::filesystem::path file, int targetRate);
    /// Headless: waits for every submitted decode, then marks those requests done. Main thread.
    void CompletePending();

private:
    struct Job {
        std::shared_ptr<AudioClipRequest> request;
        std::filesystem::path file;
        int targetRate = 0;
    };
    struct Result {
        std::shared_ptr<AudioClipRequest> request;
        std::shared_ptr<AudioClip> clip;
    };

    void Run();

    const bool completeAtFrameEnd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Result> finished_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

} // namespace engine
