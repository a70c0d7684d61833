#pragma once
// A clip loading in the background. The main thread polls isDone(); clip() is null until then, and
// stays null when the resource was missing or could not be decoded.

#include <atomic>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioClipLoader;

class AudioClipRequest {
public:
    explicit AudioClipRequest(std::string path) : path_(std::move(path)) {}

    /// Headless, a request is done from the end of the frame that made it; its decode may still be
    /// running then, and the first read waits for it, so frames in between are not held up.
    bool isDone() const;
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    /// The loaded clip once done; null before, or when the load failed.
    std::shared_ptr<AudioClip> clip() const { return isDone() ? clip_ : nullptr; }
    const std::string& path() const { return path_; }

private:
    friend class AudioClipLoader;
    friend class AudioClip;

    void Finish(std::shared_ptr<AudioClip> clip) {
        clip_ = std::move(clip);
        done_.store(true, std::memory_order_release);
    }

    std::string path_;
    std::shared_ptr<AudioClip> clip_;
    std::atomic<bool> done_{false};
    AudioClipLoader* dueWith_ = nullptr; // headless: due, finished by this loader on the first read
};

} // namespace engine
