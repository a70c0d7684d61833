#pragma once
// Our mixer. A window run opens SDL's default output (48 kHz stereo float, 256-frame blocks unless the
// settings say otherwise) and SDL's audio thread pulls blocks from it; a machine without a sound
// device falls back to SDL's dummy driver, which pulls blocks in real time but plays nothing.
// Headless runs and tests open no device: the AudioUpdate stage renders exactly the frame's share of
// samples, so the audio clock and the frame clock agree to the sample and a run repeats exactly.
//
// Threads: the main thread owns sources, filters and clips and sends commands through a lock-free
// ring; the audio thread applies them at the start of a block (a scheduled play at its exact sample)
// and publishes voice states and the frame count back through atomics. Nothing on the audio thread
// allocates, locks or touches a file. Objects the audio thread may still be reading are kept in a
// graveyard until it has passed the command that let go of them.

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/SpscQueue.h"
#include "engine/core/EngineSystem.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioBus;
class AudioClipLoader;
class AudioDecodePool;
class AudioFilter;
class AudioSource;
class DspClock;
class GameObject;

struct AudioEngineSettings {
    /// No device: the frame loop renders (tests, --headless).
    bool headless = true;
    int sampleRate = 48000;
    /// Frames per device block.
    int blockSize = 256;
    /// Seconds on a steady clock, used to interpolate the DSP clock in a window run; defaults to
    /// InstantClock, the time line of the window run's input stamps.
    std::function<double()> clock;
};

class AudioEngine : public EngineSystem {
public:
    explicit AudioEngine(AudioEngineSettings settings = {});
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// The current engine's mixer. A run that added none gets a headless one on first use (add the
    /// system up front in a window run, and never let the first use happen inside another system's stage).
    static AudioEngine& Instance();

    /// Frames mixed / output rate, in seconds. In a window run it is interpolated between device
    /// blocks and never goes backwards.
    double DspTime();
    /// What DspTime read at a past `instant` (Engine::InstantNow's time line): never more than it
    /// has shown, never below 0.
    double DspTimeAt(double instant);
    /// Where the DSP clock stands at `instant`, past or ahead, e.g. to schedule a sound on the sample
    /// of a moment the frame clock will reach.
    double DspTimeOfInstant(double instant);
    int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    int OutputSampleRate() const { return rate_; }
    /// Frames per device block.
    int BufferLength() const { return bufferLength_; }
    bool IsHeadless() const { return device_ == 0; }

    float masterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }
    void SetMasterVolume(float volume);

    /// Headless only: mixes `frames` frames of interleaved stereo into `interleaved`, advancing the clock.
    void Render(float* interleaved, int frames);
    /// Sees every block the engine renders (by the frame loop or by Render, or the device's blocks
    /// on the audio thread in a device run, where it must not block), e.g. to record a run. Pass an
    /// empty function to stop.
    void SetOutputTap(std::function<void(const float* interleaved, int frames)> tap);

    /// What the device callback runs: the DSP clock's block mark, then the mix. Audio thread.
    void DeviceCallback(float* interleaved, int frames);

    void AudioUpdate() override;

private:
    friend class AudioSource;
    friend class AudioFilter;
    friend class AudioClip;

    struct BusEntry {
        std::unique_ptr<AudioBus> bus;
        int refs = 0;
    };
    struct Retired {
        uint64_t seq;
        std::shared_ptr<void> object;
    };

    // Main thread, for the components.
    uint64_t Send(AudioCommand command);
    /// Keeps `object` alive until the audio thread has applied every command sent so far.
    void Retire(std::shared_ptr<void> object);
    uint64_t ProcessedSeq() const { return processedSeq_.load(std::memory_order_acquire); }
    AudioBus* AcquireBus(const GameObject* owner);
    void ReleaseBus(const GameObject* owner);
    void RebuildChain(const GameObject& owner);
    AudioClipLoader& Loader();
    AudioDecodePool& Decoders();

    void OpenDevice();
    void FlushOverflow();
    void Sweep();
    void RenderChunks(float* out, int frames);
    // Audio thread (or the main thread when headless).
    void MixBlock(float* out, int frames);
    void DrainCommands(int64_t blockStart);
    void Apply(const AudioCommand& command, int64_t blockStart);

    AudioEngineSettings settings_;
    int rate_ = 48000;
    int bufferLength_ = 256;
    int maxBlock_ = 256;
    uint32_t device_ = 0;
    bool subsystemHeld_ = false;
    std::function<double()> clock_;
    std::unique_ptr<DspClock> dspClock_;

    SpscQueue<AudioCommand> commands_;
    std::vector<AudioCommand> overflow_;
    uint64_t sentSeq_ = 0;
    std::vector<Retired> graveyard_;
    std::unordered_map<const GameObject*, BusEntry> buses_;
    std::unique_ptr<AudioClipLoader> loader_;
    std::unique_ptr<AudioDecodePool> decoders_;

    // Headless frame loop share.
    double loopClock_ = 0.0;
    // Headless: the instant at which loopClock_ stood at 0, so that instants and the rendered
    // samples share one time line.
    double instantOffset_ = 0.0;
    int64_t loopFrames_ = 0;
    std::vector<float> scratch_;
    std::function<void(const float*, int)> tap_;

    // Shared with the audio thread.
    std::atomic<int64_t> framesMixed_{0};
    std::atomic<uint64_t> processedSeq_{0};
    std::atomic<float> masterVolume_{1.0f};

    // Audio thread.
    AudioBus* busHead_ = nullptr;
    uint64_t lastApplied_ = 0;
    AudioLimiter limiter_;
};

} // namespace engine
