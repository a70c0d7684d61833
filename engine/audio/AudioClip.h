#pragma once
// Decoded sound: interleaved float PCM (one or two channels) at the output rate, immutable once made,
// so the audio thread reads it without locks. Decoded with libsndfile (WAV, OGG Vorbis, FLAC); a file
// at another rate is resampled when it is loaded.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClipRequest;

class AudioClip {
public:
    /// Loads the resource ("FX/Scripted/DoorOpening") at once. Missing or unreadable: null, and a log line.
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

    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    /// Frames per channel.
    int samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Interleaved samples, channels() per frame.
    const float* data() const { return data_.data(); }

    /// The output rate clips are resampled to: the current audio engine's, else 48 kHz.
    static int TargetRate();

private:
    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 48000;
    int samples_ = 0;
};

} // namespace engine
