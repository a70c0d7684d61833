#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioDecodePool.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <numbers>
#include <sndfile.h>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace engine {

namespace {
constexpr const char* TAG = "AudioClip";

// Windowed-sinc resampling (Blackman window, 16 zero crossings each side). Load time only.
std::vector<float> Resample(const float* in, size_t count, int channels, int fromRate, int toRate) {
    const int64_t frames = static_cast<int64_t>(count) / channels;
    const double ratio = static_cast<double>(toRate) / fromRate;
    const int64_t outFrames = (frames * toRate + fromRate / 2) / fromRate; // same length in seconds
    const double cutoff = std::min(1.0, ratio);
    const double halfWidth = 16.0 / cutoff;
    std::vector<float> out(static_cast<size_t>(outFrames * channels), 0.0f);
    for (int64_t j = 0; j < outFrames; ++j) {
        const double t = static_cast<double>(j) / ratio;
        const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(t - halfWidth)));
        const int64_t last = std::min<int64_t>(frames - 1, static_cast<int64_t>(std::floor(t + halfWidth)));
        double acc[2] = {0.0, 0.0};
        double weightSum = 0.0;
        for (int64_t i = first; i <= last; ++i) {
            const double x = static_cast<double>(i) - t;
            const double px = std::numbers::pi * cutoff * x;
            const double sinc = std::fabs(px) < 1e-12 ? 1.0 : std::sin(px) / px;
            const double u = (x / halfWidth + 1.0) * 0.5; // 0..1 across the window
            const double window = 0.42 - 0.5 * std::cos(2.0 * std::numbers::pi * u) +
                                  0.08 * std::cos(4.0 * std::numbers::pi * u);
            const double w = sinc * window;
            weightSum += w;
            for (int c = 0; c < channels; ++c)
                acc[c] += w * in[static_cast<size_t>(i * channels + c)];
        }
        if (weightSum != 0.0)
            for (int c = 0; c < channels; ++c)
                out[static_cast<size_t>(j * channels + c)] = static_cast<float>(acc[c] / weightSum);
    }
    return out;
}

/// Reads up to `frames` frames from where the decoder stands into `dest`, keeping the first
/// `channels` of each frame (beyond stereo only the first two are kept). Returns the frames read.
sf_count_t ReadInto(SNDFILE* sf, int fileChannels, int channels, sf_count_t frames, float* dest) {
    constexpr sf_count_t CHUNK = 4096;
    if (fileChannels == channels) {
        sf_count_t total = 0;
        while (total < frames) {
            const sf_count_t got =
                sf_readf_float(sf, dest + total * channels, std::min(CHUNK, frames - total));
            if (got <= 0)
                break;
            total += got;
        }
        return total;
    }
    std::vector<float> chunk(static_cast<size_t>(CHUNK) * fileChannels);
    sf_count_t total = 0;
    while (total < frames) {
        const sf_count_t got = sf_readf_float(sf, chunk.data(), std::min(CHUNK, frames - total));
        if (got <= 0)
            break;
        for (sf_count_t f = 0; f < got; ++f)
            for (int c = 0; c < channels; ++c)
                dest[(total + f) * channels + c] = chunk[static_cast<size_t>(f * fileChannels + c)];
        total += got;
    }
    return total;
}

/// Appends every frame up to the end of the file.
void ReadToEnd(SNDFILE* sf, int fileChannels, int channels, std::vector<float>& out) {
    constexpr sf_count_t CHUNK = 4096;
    std::vector<float> chunk(static_cast<size_t>(CHUNK * channels));
    for (;;) {
        const sf_count_t got = ReadInto(sf, fileChannels, channels, CHUNK, chunk.data());
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got * channels));
        if (got < CHUNK)
            return;
    }
}

// A clip of two seconds or more (a level's music, a jingle) is decoded in parts of a second or more
// on several threads, straight into the clip's buffer: the recap's jingle is read the frame after it
// is asked for. Each part after the first starts its decoder PREROLL frames early, and its first CHECK
// frames must agree bit for bit with those the part before decoded straight on past its end, or
// the track is decoded in one go: the samples are always those of a decode from the start.
constexpr sf_count_t PART_MIN_FRAMES = 48000;
constexpr sf_count_t PREROLL = 8192;
constexpr sf_count_t CHECK = 4096;

/// Longest clip decoded, in seconds, and highest sample rate: a header beyond them is damaged.
constexpr sf_count_t MAX_SECONDS = 10 * 60;
constexpr int MAX_RATE = 192000;

/// Samples made for a clip, left unset until written: the parts fault in the pages of their own
/// ranges side by side rather than after one thread has cleared the whole track.
struct Samples {
    std::unique_ptr<float[]> data;
    size_t count = 0;

    static Samples Copy(const std::vector<float>& from) {
        Samples s{std::make_unique_for_overwrite<float[]>(from.size()), from.size()};
        std::copy(from.begin(), from.end(), s.data.get());
        return s;
    }
};

/// `open` makes another decoder of the same sound, for each part after the first.
bool DecodeInParts(const std::function<SNDFILE*(SF_INFO&)>& open, SNDFILE* first, const SF_INFO& info,
                   int channels, Samples& out, bool& firstUsed) {
    const unsigned cores = std::thread::hardware_concurrency();
    const sf_count_t parts = std::min<sf_count_t>({8, cores, info.frames / PART_MIN_FRAMES});
    if (!info.seekable || parts < 2)
        return false;
    std::vector<sf_count_t> bounds;
    for (sf_count_t k = 0; k <= parts; ++k)
        bounds.push_back(info.frames * k / parts);
    struct Part {
        std::vector<float> check; // CHECK frames past the part's end (the rest of the file for the last)
        sf_count_t got = 0;       // frames written into the part's own range
        bool ok = false;
    };
    out.count = static_cast<size_t>(info.frames * channels);
    out.data = std::make_unique_for_overwrite<float[]>(out.count);
    std::vector<Part> decoded(static_cast<size_t>(parts));
    auto decode = [&](sf_count_t k, SNDFILE* sf) {
        Part& part = decoded[static_cast<size_t>(k)];
        const sf_count_t from = bounds[static_cast<size_t>(k)];
        const sf_count_t to = bounds[static_cast<size_t>(k) + 1];
        const sf_count_t origin = std::max<sf_count_t>(0, from - PREROLL);
        if (k > 0) {
            if (sf_seek(sf, origin, SEEK_SET) != origin)
                return;
            std::vector<float> lead(static_cast<size_t>((from - origin) * channels));
            if (ReadInto(sf, info.channels, channels, from - origin, lead.data()) != from - origin)
                return;
        }
        part.got = ReadInto(sf, info.channels, channels, to - from, out.data.get() + from * channels);
        if (k + 1 < parts) {
            part.check.resize(static_cast<size_t>(CHECK * channels));
            part.ok = part.got == to - from &&
                      ReadInto(sf, info.channels, channels, CHECK, part.check.data()) == CHECK;
        } else {
            if (part.got == to - from)
                ReadToEnd(sf, info.channels, channels, part.check);
            part.ok = true;
        }
        part.ok = part.ok && sf_error(sf) == SF_ERR_NO_ERROR;
    };
    std::vector<std::thread> workers;
    for (sf_count_t k = 1; k < parts; ++k)
        workers.emplace_back([&, k] {
            SF_INFO own{};
            SNDFILE* sf = open(own);
            if (sf == nullptr)
                return;
            if (own.channels == info.channels && own.frames == info.frames)
                decode(k, sf);
            sf_close(sf);
        });
    firstUsed = true;
    decode(0, first);
    for (std::thread& w : workers)
        w.join();
    for (sf_count_t k = 0; k < parts; ++k) {
        const Part& part = decoded[static_cast<size_t>(k)];
        if (!part.ok)
            return false;
        if (k == 0)
            continue;
        const Part& before = decoded[static_cast<size_t>(k) - 1];
        const size_t count = static_cast<size_t>(CHECK * channels);
        const float* mine = out.data.get() + bounds[static_cast<size_t>(k)] * channels;
        if (part.got < CHECK || std::memcmp(mine, before.check.data(), count * sizeof(float)) != 0)
            return false;
    }
    // The file's end as the last part met it, short of the length its header gave or past it.
    const Part& last = decoded.back();
    const size_t lastEnd =
        static_cast<size_t>((bounds[static_cast<size_t>(parts) - 1] + last.got) * channels);
    const size_t total = lastEnd + last.check.size();
    if (total > out.count) {
        auto longer = std::make_unique_for_overwrite<float[]>(total);
        std::copy(out.data.get(), out.data.get() + lastEnd, longer.get());
        out.data = std::move(longer);
    }
    std::copy(last.check.begin(), last.check.end(), out.data.get() + lastEnd);
    out.count = total;
    return true;
}
} // namespace

/// Where decoders read: a file, or its bytes as already read, so that a clip decoded later holds the
/// very bytes its load saw whatever becomes of the file meanwhile. Each Open is a decoder of its own.
class AudioClip::Source {
public:
    explicit Source(std::filesystem::path file) : file_(std::move(file)) {}
    Source(std::filesystem::path file, std::shared_ptr<const std::string> bytes)
        : file_(std::move(file)), bytes_(std::move(bytes)) {}

    const std::filesystem::path& file() const { return file_; }

    /// Null when the sound cannot be opened. Any thread.
    SNDFILE* Open(SF_INFO& info) {
        if (!bytes_)
            return sf_open(file_.string().c_str(), SFM_READ, &info);
        Cursor* cursor = nullptr;
        {
            std::lock_guard lock(mutex_);
            cursor = &cursors_.emplace_back(Cursor{bytes_.get(), 0});
        }
        SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
        return sf_open_virtual(&io, SFM_READ, &info, cursor);
    }

private:
    struct Cursor {
        const std::string* bytes;
        sf_count_t at;
    };
    static Cursor& Of(void* user) { return *static_cast<Cursor*>(user); }
    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes->size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        Cursor& c = Of(user);
        const sf_count_t size = Length(user);
        const sf_count_t base = whence == SEEK_CUR ? c.at : whence == SEEK_END ? size : 0;
        c.at = std::clamp<sf_count_t>(base + offset, 0, size);
        return c.at;
    }
    static sf_count_t Read(void* ptr, sf_count_t count, void* user) {
        Cursor& c = Of(user);
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, Length(user) - c.at);
        std::memcpy(ptr, c.bytes->data() + c.at, static_cast<size_t>(n));
        c.at += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return Of(user).at; }

    std::filesystem::path file_;
    std::shared_ptr<const std::string> bytes_;
    std::mutex mutex_;
    std::deque<Cursor> cursors_; // stable addresses, alive as long as the decoders
};

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : name_(std::move(name)) {
    Samples samples = Samples::Copy(interleaved);
    Adopt(std::move(samples.data), samples.count, channels, frequency);
}

AudioClip::AudioClip(std::string name, Pending) : name_(std::move(name)), ready_(false) {}

void AudioClip::Adopt(std::unique_ptr<float[]> samples, size_t count, int channels, int frequency) {
    data_ = std::move(samples);
    channels_ = std::clamp(channels, 1, 2);
    frequency_ = frequency > 0 ? frequency : 48000;
    samples_ = static_cast<int>(count / static_cast<size_t>(channels_));
}

bool AudioClip::Decode(Source& source, int targetRate) {
    const std::string label = source.file().string();
    // Whatever happens, the clip is ready once this returns: a failed decode leaves no samples.
    struct Ready {
        std::atomic<bool>& flag;
        ~Ready() {
            flag.store(true, std::memory_order_release);
            flag.notify_all();
        }
    } ready{ready_};
    SF_INFO info{};
    SNDFILE* sf = source.Open(info);
    if (sf == nullptr) {
        Log::Error(TAG, fmt::format("Cannot decode {}: {}", label, sf_strerror(nullptr)));
        return false;
    }
    if (info.channels < 1 || info.samplerate <= 0 || info.samplerate > MAX_RATE) {
        Log::Error(TAG, fmt::format("Cannot decode {}: {} channels at {} Hz", label, info.channels,
                                    info.samplerate));
        sf_close(sf);
        return false;
    }
    // A cut Ogg file gives SF_COUNT_MAX frames: nothing may be sized from such a length.
    if (info.frames < 0 || info.frames / info.samplerate > MAX_SECONDS) {
        Log::Error(
            TAG, fmt::format("Cannot decode {}: damaged, its length reads as {} frames", label, info.frames));
        sf_close(sf);
        return false;
    }
    const int fileChannels = info.channels;
    const int channels = std::min(fileChannels, 2);
    Samples samples;
    int error = SF_ERR_NO_ERROR;
    bool firstUsed = false;
    if (!DecodeInParts([&](SF_INFO& own) { return source.Open(own); }, sf, info, channels, samples,
                       firstUsed)) {
        samples = {};
        std::vector<float> data;
        if (firstUsed) {
            // From a fresh decoder, as if the parts had never been tried.
            sf_close(sf);
            sf = source.Open(info);
            if (sf == nullptr) {
                Log::Error(TAG, fmt::format("Cannot decode {}: {}", label, sf_strerror(nullptr)));
                return false;
            }
        }
        if (info.frames > 0)
            data.reserve(static_cast<size_t>(info.frames) * channels);
        ReadToEnd(sf, fileChannels, channels, data);
        error = sf_error(sf);
        samples = Samples::Copy(data);
    }
    sf_close(sf);
    if (error != SF_ERR_NO_ERROR) {
        Log::Error(TAG, fmt::format("Cannot decode {}: {}", label, sf_error_number(error)));
        return false;
    }
    int rate = info.samplerate;
    if (targetRate > 0 && targetRate != rate) {
        samples = Samples::Copy(Resample(samples.data.get(), samples.count, channels, rate, targetRate));
        rate = targetRate;
    }
    Adopt(std::move(samples.data), samples.count, channels, rate);
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    if (channels < 1 || channels > 2) {
        Log::Error(TAG,
                   fmt::format("Clip {}: {} channels; only mono and stereo clips are made", name, channels));
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(interleaved), channels, frequency);
}

int AudioClip::TargetRate() {
    if (Engine::HasCurrent())
        if (auto* audio = Engine::Current().GetSystem<AudioEngine>())
            return audio->OutputSampleRate();
    return 48000;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string name,
                                               int targetRate) {
    Source source(file);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), Pending{}));
    if (!clip->Decode(source, targetRate))
        return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto file = Resources::ResolveAudio(resourcePath);
    if (!file) {
        Log::Error(TAG, fmt::format("Audio clip not found: {}", resourcePath));
        return nullptr;
    }
    const int rate = TargetRate();
    // Effects are loaded once per copy of their record: a clip still alive is shared (it is
    // immutable) as long as its file holds the same bytes.
    std::shared_ptr<const std::string> held;
    {
        std::ifstream in(*file, std::ios::binary);
        held = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
    }
    const std::string& bytes = *held;
    const std::string key = file->string() + '\n' + std::to_string(rate);
    const size_t hash = std::hash<std::string_view>{}(bytes);
    struct Alive {
        size_t hash = 0;
        size_t size = 0;
        std::weak_ptr<AudioClip> clip;
    };
    static std::mutex mutex;
    static std::unordered_map<std::string, Alive> alive;
    {
        std::lock_guard lock(mutex);
        if (auto it = alive.find(key);
            it != alive.end() && it->second.hash == hash && it->second.size == bytes.size())
            if (auto clip = it->second.clip.lock())
                return clip;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(file->stem().string(), Pending{}));
    AudioEngine* audio = Engine::HasCurrent() ? Engine::Current().GetSystem<AudioEngine>() : nullptr;
    if (audio != nullptr) {
        audio->Decoders().Submit([clip, path = *file, held, rate] {
            Source source(path, held);
            clip->Decode(source, rate);
        });
    } else {
        Source source(*file, held);
        if (!clip->Decode(source, rate))
            clip.reset();
    }
    std::lock_guard lock(mutex);
    std::erase_if(alive, [](const auto& entry) { return entry.second.clip.expired(); });
    if (clip)
        alive[key] = {hash, bytes.size(), clip};
    return clip;
}

std::shared_ptr<AudioClipRequest> AudioClip::LoadAsync(const std::string& resourcePath) {
    auto request = std::make_shared<AudioClipRequest>(resourcePath);
    auto file = Resources::ResolveAudio(resourcePath);
    if (!file) {
        Log::Error(TAG, fmt::format("Audio clip not found: {}", resourcePath));
        request->Finish(nullptr);
        return request;
    }
    AudioEngine& audio = AudioEngine::Instance();
    audio.Loader().Submit(request, *file, audio.OutputSampleRate());
    return request;
}

} // namespace engine
