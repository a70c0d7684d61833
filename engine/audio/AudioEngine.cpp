/*
 * Mixes the buses into one stereo stream, pulled by SDL's callback or, with no device open,
 * rendered by AudioUpdate and Render on the calling thread. Main-thread changes travel as numbered
 * commands: Send queues them in the ring, or in overflow_ while the ring is full, and MixBlock
 * applies them before it mixes. Both drivers meet in RenderChunks. MixBlock ends by publishing the
 * frame count and the last applied number; Sweep uses that number to free retired objects, so an
 * object must be retired after the command that removes it is sent.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDecodePool.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioFilterDsp.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/DspClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantClock.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStandardError.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <thread>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

namespace {
constexpr const char* TAG = "AudioEngine";
constexpr size_t kCommandCapacity = 4096;

// SDL counts bytes, the mixer counts frames: a stereo float frame is 8 bytes, so a len of 2048 is
// 256 frames.
void SDLCALL DeviceThunk(void* user, Uint8* stream, int len) {
    static_cast<AudioEngine*>(user)->DeviceCallback(reinterpret_cast<float*>(stream),
                                                    len / static_cast<int>(2 * sizeof(float)));
}

// Reverb tails and filter memories decay into denormals, which are very slow on x86. Flush them
// while mixing only: the game's own float maths keeps the default mode.
class DenormalGuard {
public:
    DenormalGuard() {
#if defined(__SSE__)
        // The whole control register is saved, so the destructor gives back whatever mode the
        // calling thread had; headless that is the game's own thread.
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ | 0x8040u); // flush to zero, denormals are zero
#endif
    }
    ~DenormalGuard() {
#if defined(__SSE__)
        _mm_setcsr(saved_);
#endif
    }
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;

private:
    unsigned saved_ = 0;
};
} // namespace

// The limiter has no default constructor, so it starts with a placeholder rate and is replaced
// once the real one is known.
AudioEngine::AudioEngine(AudioEngineSettings settings)
    : settings_(std::move(settings)), commands_(kCommandCapacity), limiter_(48000) {
    rate_ = settings_.sampleRate > 0 ? settings_.sampleRate : 48000;
    bufferLength_ = settings_.blockSize > 0 ? settings_.blockSize : 256;
    clock_ = settings_.clock ? settings_.clock : std::function<double()>(InstantClock::Now);
    // Must come before the sizes and the clock below, because it can change rate_ and
    // bufferLength_.
    if (!settings_.headless)
        OpenDevice();
    // Upper limit for one MixBlock call, and the size each bus is built with: 128 gives 256, 1024
    // stays 1024. RenderChunks splits longer requests.
    maxBlock_ = std::max(bufferLength_, 256);
    scratch_.assign(static_cast<size_t>(maxBlock_) * 2, 0.0f);
    limiter_ = AudioLimiter(rate_);
    dspClock_ = std::make_unique<DspClock>(rate_, bufferLength_);
    // SDL opens a device paused. Starting it last means the first callback finds dspClock_,
    // limiter_ and maxBlock_ ready.
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
}

AudioEngine::~AudioEngine() {
    // The device goes first: once closed, no callback runs and everything below is ours.
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (subsystemHeld_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    loader_.reset();
    decoders_.reset();
    // Freed without looking at ProcessedSeq: nothing will apply the remaining commands now.
    graveyard_.clear();
    buses_.clear();
}

AudioEngine& AudioEngine::Instance() {
    Engine& engine = Engine::Current();
    if (auto* audio = engine.GetSystem<AudioEngine>())
        return *audio;
    return *engine.AddSystem(std::make_unique<AudioEngine>());
}

void AudioEngine::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(std::clamp(bufferLength_, 64, 8192));
    want.callback = DeviceThunk;
    want.userdata = this;

    // Tries one driver. On failure it leaves the subsystem released and device_ at 0, so it can be
    // called again; on success rate_ and bufferLength_ take the values SDL reports.
    auto open = [&]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        subsystemHeld_ = true;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            // The audio subsystem has to be shut down here, since SDL picks its driver when the
            // subsystem starts and the second attempt needs the dummy one.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemHeld_ = false;
            return false;
        }
        rate_ = have.freq;
        bufferLength_ = have.samples;
        return true;
    };
    bool opened = false;
    {
        // Without a sound card the sound library prints a screenful of its own errors; the warning
        // below says it in one line.
        QuietStandardError quiet;
        opened = open();
    }
    if (opened) {
        Log::Info(TAG, fmt::format("Audio output on {}: {} Hz, {} frames per block",
                                   SDL_GetCurrentAudioDriver(), rate_, bufferLength_));
        return;
    }
    const std::string reason = SDL_GetError();
    Log::Warning(TAG, fmt::format("No sound device ({}); playing silently on SDL's dummy audio driver",
                                  reason.empty() ? "no default output" : reason));
    // Override: the environment variable would otherwise win over the hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!open()) {
        Log::Error(TAG,
                   fmt::format("The dummy audio driver failed too ({}); audio is rendered by the frame loop",
                               SDL_GetError()));
        device_ = 0;
    }
}

double AudioEngine::DspTime() {
    if (device_ != 0)
        return dspClock_->Read(clock_());
    return static_cast<double>(framesMixed_.load(std::memory_order_acquire)) / rate_;
}

double AudioEngine::DspTimeAt(double instant) {
    const double shown = DspTime();
    if (device_ != 0)
        return std::clamp(dspClock_->LineAt(instant), 0.0, shown);
    // Headless the clock steps with the frames' renders: count back from what it shows now, so that
    // the answer is the same inside a frame and between frames.
    const double back = Engine::Current().InstantNow() - instant;
    // With 2.0 s shown, an instant 0.05 s ago gives 1.95. A future instant counts as no step back
    // and gives 2.0.
    return std::clamp(shown - std::max(0.0, back), 0.0, shown);
}

// Unlike DspTimeAt, the result is not clamped, so it may lie ahead of DspTime or below 0.
double AudioEngine::DspTimeOfInstant(double instant) {
    if (device_ != 0)
        return dspClock_->LineAt(instant);
    // Headless the frame loop renders the frames' steps, so an instant is its own sample.
    return instant - instantOffset_;
}

void AudioEngine::SetMasterVolume(float volume) {
    // There is no upper limit, as the limiter runs after this gain. NaN becomes 0, because
    // std::max keeps its first argument when the comparison fails.
    masterVolume_.store(std::max(0.0f, volume), std::memory_order_relaxed);
}

void AudioEngine::SetOutputTap(std::function<void(const float*, int)> tap) {
    // A device run calls the tap on its audio thread: swap it while the callback is held off.
    if (device_ != 0)
        SDL_LockAudioDevice(device_);
    tap_ = std::move(tap);
    if (device_ != 0)
        SDL_UnlockAudioDevice(device_);
}

void AudioEngine::Render(float* interleaved, int frames) {
    // Mixing here as well would put two threads on the bus list and the command ring's reading
    // end, so the caller gets silence instead.
    if (device_ != 0) {
        Log::Error(TAG, "Render is for headless runs; the device renders this run");
        std::fill(interleaved, interleaved + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
        return;
    }
    RenderChunks(interleaved, frames);
    Sweep();
}

void AudioEngine::RenderChunks(float* out, int frames) {
    int done = 0;
    while (done < frames) {
        const int chunk = std::min(frames - done, maxBlock_);
        if (device_ == 0) {
            // Headless, the mixer runs on this thread: every command sent so far applies to this block.
            const int64_t blockStart = framesMixed_.load(std::memory_order_relaxed);
            // Each pass empties the ring and refills it from overflow_, so the order of sending is
            // kept. The last refill is drained by MixBlock.
            while (!overflow_.empty()) {
                DrainCommands(blockStart);
                FlushOverflow();
            }
        }
        MixBlock(out + 2 * static_cast<size_t>(done), chunk);
        if (tap_)
            tap_(out + 2 * static_cast<size_t>(done), chunk);
        done += chunk;
    }
}

void AudioEngine::DeviceCallback(float* interleaved, int frames) {
    // Marked before the mix, while framesMixed_ still holds the number of this block's first
    // frame.
    dspClock_->OnBlock(clock_(), framesMixed_.load(std::memory_order_relaxed), frames);
    RenderChunks(interleaved, frames);
}

void AudioEngine::AudioUpdate() {
    if (device_ == 0) {
        // The frame's share: the total follows the summed unscaled frame times, so no sample is lost
        // to rounding over a run.
        instantOffset_ = Engine::Current().FrameInstant() - loopClock_;
        loopClock_ += static_cast<double>(Engine::Current().UnscaledDeltaTime());
        // Rounding the running total, not each frame, stops drift: at 48000 Hz and 144 frames a
        // second the targets are 333, 667 and 1000, so the shares are 333, 334 and 333.
        const int64_t target = std::llround(loopClock_ * rate_);
        while (loopFrames_ < target) {
            const int chunk = static_cast<int>(std::min<int64_t>(target - loopFrames_, maxBlock_));
            // The mix lands in scratch_ and is overwritten by the next chunk; only the output tap
            // gets to see it.
            RenderChunks(scratch_.data(), chunk);
            loopFrames_ += chunk;
        }
        // Background loads finish within the frame they were started in, so a run repeats exactly.
        if (loader_)
            loader_->CompletePending();
    } else {
        // Gives waiting commands another chance at the ring even in frames where nothing calls
        // Send.
        FlushOverflow();
    }
    Sweep();
}

void AudioEngine::MixBlock(float* out, int frames) {
    DenormalGuard guard;
    const int64_t blockStart = framesMixed_.load(std::memory_order_relaxed);
    DrainCommands(blockStart);

    // Buses are handed the same buffer one after another, so it has to start from silence.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    for (AudioBus* bus = busHead_; bus != nullptr; bus = bus->next)
        bus->Process(out, frames, blockStart, rate_);
    const float master = masterVolume_.load(std::memory_order_relaxed);
    if (master != 1.0f)
        for (int i = 0; i < 2 * frames; ++i)
            out[i] *= master;
    // Comes after the master gain, so a master volume above 1 still cannot push the output past
    // the threshold.
    limiter_.Process(out, frames);

    for (AudioBus* bus = busHead_; bus != nullptr; bus = bus->next)
        bus->Publish();
    framesMixed_.store(blockStart + frames, std::memory_order_release);
    // Stored last, with release order to pair with the acquire in ProcessedSeq: when the main
    // thread sees a number, this block's work is finished and objects retired under it can go.
    processedSeq_.store(lastApplied_, std::memory_order_release);
}

void AudioEngine::DrainCommands(int64_t blockStart) {
    AudioCommand command;
    while (commands_.Pop(command)) {
        Apply(command, blockStart);
        lastApplied_ = command.seq;
    }
}

void AudioEngine::Apply(const AudioCommand& c, int64_t blockStart) {
    using T = AudioCommand::Type;
    switch (c.type) {
    case T::AddBus: {
        // Walks the links rather than the buses, so an empty list and a longer one are handled
        // alike: tail ends on the null pointer to fill in.
        AudioBus** tail = &busHead_;
        while (*tail != nullptr)
            tail = &(*tail)->next;
        c.bus->next = nullptr;
        *tail = c.bus;
        break;
    }
    case T::RemoveBus:
        // The same link walk lets the first bus be unhooked without a special case. A bus that is
        // not listed changes nothing.
        for (AudioBus** link = &busHead_; *link != nullptr; link = &(*link)->next) {
            if (*link == c.bus) {
                *link = c.bus->next;
                c.bus->next = nullptr;
                break;
            }
        }
        break;
    case T::AddVoice:
        // A voice that is still on a bus leaves it first, so it cannot sit in two buses and be
        // mixed twice.
        if (c.voice->bus != nullptr)
            c.voice->bus->RemoveVoice(c.voice);
        c.bus->AddVoice(c.voice);
        break;
    case T::RemoveVoice:
        if (c.voice->bus != nullptr)
            c.voice->bus->RemoveVoice(c.voice);
        break;
    case T::SetChain:
        c.bus->SetChain(c.chain, c.chainCount);
        break;
    case T::ResetFilter:
        c.dsp->Reset();
        break;
    // Every remaining type is addressed to a voice and must carry one. The block's first frame
    // goes along so that times can be placed within the block.
    default:
        c.voice->ApplyCommand(c, blockStart);
        break;
    }
}

// Main thread only: sentSeq_ and overflow_ are plain members. Numbers start at 1 and rise in
// sending order, which Sweep's comparison relies on.
uint64_t AudioEngine::Send(AudioCommand command) {
    command.seq = ++sentSeq_;
    // Older commands go first. If some still wait afterwards, the new one must queue behind them
    // even if the ring has just gained room, or it would overtake them.
    FlushOverflow();
    // A full ring (a headless run that sends many commands between renders) never drops a command.
    if (!overflow_.empty() || !commands_.Push(command))
        overflow_.push_back(command);
    return command.seq;
}

void AudioEngine::FlushOverflow() {
    size_t sent = 0;
    while (sent < overflow_.size() && commands_.Push(overflow_[sent]))
        ++sent;
    if (sent > 0)
        overflow_.erase(overflow_.begin(), overflow_.begin() + static_cast<std::ptrdiff_t>(sent));
}

// The tag is the newest number sent. If RemoveBus went out as 12, the bus is kept until
// ProcessedSeq reaches 12; retiring before sending would tag it 11 and free it too early.
void AudioEngine::Retire(std::shared_ptr<void> object) {
    if (object)
        graveyard_.push_back({sentSeq_, std::move(object)});
}

// Runs on the main thread, so destructors of retired objects do not run in the device callback.
void AudioEngine::Sweep() {
    if (graveyard_.empty())
        return;
    const uint64_t processed = ProcessedSeq();
    std::erase_if(graveyard_, [&](const Retired& r) { return r.seq <= processed; });
}

// Every call needs a matching ReleaseBus. The first one for an owner creates the bus and announces
// it; later ones only raise the count.
AudioBus* AudioEngine::AcquireBus(const GameObject* owner) {
    BusEntry& entry = buses_[owner];
    if (!entry.bus) {
        entry.bus = std::make_unique<AudioBus>(maxBlock_);
        AudioCommand c;
        c.type = AudioCommand::Type::AddBus;
        c.bus = entry.bus.get();
        Send(c);
    }
    ++entry.refs;
    return entry.bus.get();
}

void AudioEngine::ReleaseBus(const GameObject* owner) {
    auto it = buses_.find(owner);
    if (it == buses_.end())
        return;
    // With two users the first release leaves 1 and returns; the second reaches 0 and takes the
    // bus out.
    if (--it->second.refs > 0)
        return;
    AudioCommand c;
    c.type = AudioCommand::Type::RemoveBus;
    c.bus = it->second.bus.get();
    Send(c);
    Retire(std::shared_ptr<AudioBus>(std::move(it->second.bus)));
    // The entry goes at once, so a later AcquireBus for this owner builds a new bus while the old
    // one may still wait in the graveyard.
    buses_.erase(it);
}

// Sends the complete chain each time, in component order, which is the order of processing. With
// no active filter it sends an empty chain, which clears the old one.
void AudioEngine::RebuildChain(const GameObject& owner) {
    auto it = buses_.find(&owner);
    if (it == buses_.end())
        return;
    AudioCommand c;
    c.type = AudioCommand::Type::SetChain;
    c.bus = it->second.bus.get();
    for (const auto& component : owner.components()) {
        auto* filter = dynamic_cast<AudioFilter*>(component.get());
        if (filter == nullptr || !filter->isActiveAndEnabled())
            continue;
        if (c.chainCount == AudioCommand::kMaxChain) {
            Log::Warning(TAG, fmt::format("{} has more than {} audio filters; the later ones are bypassed",
                                          owner.name(), AudioCommand::kMaxChain));
            break;
        }
        c.chain[c.chainCount++] = filter->Dsp();
    }
    Send(c);
}

// hardware_concurrency may return 0 when unknown; the clamp turns that into 1 thread. Four cores
// give 2, six or more give 3.
AudioDecodePool& AudioEngine::Decoders() {
    // Effects are short: a few threads beside the main one and the music's parts.
    if (!decoders_)
        decoders_ =
            std::make_unique<AudioDecodePool>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 3u));
    return *decoders_;
}

// Created on first use and told whether the run is headless, where AudioUpdate completes its
// pending loads each frame.
AudioClipLoader& AudioEngine::Loader() {
    if (!loader_)
        loader_ = std::make_unique<AudioClipLoader>(device_ == 0);
    return *loader_;
}

} // namespace engine
