#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <sndfile.h>

namespace engine {

namespace {
constexpr const char* TAG = "AudioClip";

// Windowed-sinc resampling (Blackman window, 16 zero crossings each side). Load time only.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate, int toRate) {
    const int64_t frames = static_cast<int64_t>(in.size()) / channels;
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
} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(interleaved)), channels_(std::clamp(channels, 1, 2)),
      frequency_(frequency > 0 ? frequency : 48000) {
    samples_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
    data_.resize(static_cast<size_t>(samples_) * channels_);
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
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.string().c_str(), SFM_READ, &info);
    if (sf == nullptr) {
        Log::Error(TAG, fmt::format("Cannot decode {}: {}", file.string(), sf_strerror(nullptr)));
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate <= 0) {
        Log::Error(TAG, fmt::format("Cannot decode {}: {} channels at {} Hz", file.string(), info.channels,
                                    info.samplerate));
        sf_close(sf);
        return nullptr;
    }
    const int fileChannels = info.channels;
    const int channels = std::min(fileChannels, 2);
    std::vector<float> data;
    if (info.frames > 0)
        data.reserve(static_cast<size_t>(info.frames) * channels);
    std::vector<float> chunk(static_cast<size_t>(4096) * fileChannels);
    for (;;) {
        const sf_count_t got = sf_readf_float(sf, chunk.data(), 4096);
        if (got <= 0)
            break;
        // Beyond stereo only the first two channels are kept.
        for (sf_count_t f = 0; f < got; ++f)
            for (int c = 0; c < channels; ++c)
                data.push_back(chunk[static_cast<size_t>(f * fileChannels + c)]);
    }
    const int error = sf_error(sf);
    sf_close(sf);
    if (error != SF_ERR_NO_ERROR) {
        Log::Error(TAG, fmt::format("Cannot decode {}: {}", file.string(), sf_error_number(error)));
        return nullptr;
    }
    int rate = info.samplerate;
    if (targetRate > 0 && targetRate != rate) {
        data = Resample(data, channels, rate, targetRate);
        rate = targetRate;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, rate);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto file = Resources::ResolveAudio(resourcePath);
    if (!file) {
        Log::Error(TAG, fmt::format("Audio clip not found: {}", resourcePath));
        return nullptr;
    }
    return LoadFile(*file, file->stem().string(), TargetRate());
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
