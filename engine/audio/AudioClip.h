#pragma once
// Decoded sound: interleaved float PCM (one or two channels) at the output rate, immutable once made,
// so the audio thread reads it without locks. Decoded with libsndfile (WAV, OGG Vorbis, FLAC); a file
// at another rate is resampled when it is loaded. A clip loaded while an audio engine runs decodes on
// the engine's workers: its first read waits for the samples, and a source reads it on the main thread
// before the audio thread ever sees it.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClipRequest;

class AudioClip {
public:
    /// Loads the resource ("FX/Scripted/DoorOpening"). Missing: null, and a log line. Unreadable: null
    /// and a log line without an audio engine; with one, the decode runs on its workers and an
    /// unreadable file gives a clip of no samples, and the log line.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    /// Starts a background load of the resource; poll the request's done flag on the main thread.
    static std::shared_ptr<AudioClipRequest> LoadAsync(const std::string& resourcePath);
    /// Decodes a file, resampled to `targetRate` (0 keeps the file's rate). Null and a log line on failure.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name,
                                               int targetRate);
    /// A clip from samples (interleaved, one or two channels), as they are.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);

    AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const {
        Await();
        return static_cast<float>(samples_) / static_cast<float>(frequency_);
    }
    /// Frames per channel.
    int samples() const {
        Await();
        return samples_;
    }
    int frequency() const {
        Await();
        return frequency_;
    }
    int channels() const {
        Await();
        return channels_;
    }
    /// Interleaved samples, channels() per frame.
    const float* data() const {
        Await();
        return data_.get();
    }

    /// The output rate clips are resampled to: the current audio engine's, else 48 kHz.
    static int TargetRate();

private:
    class Source;
    struct Pending {};
    /// Samples still to come from a decoder: every read waits for Fill.
    AudioClip(std::string name, Pending);
    /// Takes over `count` interleaved samples; a count that is not whole frames is cut.
    void Adopt(std::unique_ptr<float[]> samples, size_t count, int channels, int frequency);
    /// Decodes a pending clip's samples and marks it ready, with no samples when it fails (logged).
    bool Decode(Source& source, int targetRate);
    void Await() const {
        if (!ready_.load(std::memory_order_acquire))
            ready_.wait(false, std::memory_order_acquire);
    }

    std::string name_;
    std::unique_ptr<float[]> data_;
    int channels_ = 1;
    int frequency_ = 48000;
    int samples_ = 0;
    std::atomic<bool> ready_{true};
};

} // namespace engine
