#pragma once
// One worker thread that decodes clips for AudioClip::LoadAsync. In a window run a request is done
// as soon as its clip is decoded. In a headless run every request is done from the end of the frame
// that made it, so a run repeats exactly; the frame loop does not wait for the decode there: the
// first read of the request does, which for the music is when the warm-up is over.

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
    /// Headless, at the end of a frame: makes every request submitted so far due. Main thread.
    void CompletePending();
    /// Headless: waits for a due request's decode and finishes it. Main thread.
    void Await(const AudioClipRequest& request);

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
    void Due(const std::shared_ptr<AudioClipRequest>& request);

    const bool completeAtFrameEnd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable decoded_;
    std::deque<Job> jobs_;
    std::vector<Result> finished_;
    std::vector<std::shared_ptr<AudioClipRequest>> due_; // headless: due, decode not handed over yet
    std::shared_ptr<AudioClipRequest> running_;          // the job the worker decodes now
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

} // namespace engine
