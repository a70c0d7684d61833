#pragma once
// The audio-thread half of an AudioSource: where it is in its clip and whether it sounds. The
// source (main thread) owns it; structure and transport change only through commands, the level
// settings through atomics read once per block. After each block the voice publishes its state
// for the main thread.

#include "engine/audio/AudioCommand.h"

#include <atomic>
#include <cstdint>

namespace engine {

class AudioBus;
class AudioClip;

enum class VoiceState : uint8_t { Stopped, Scheduled, Playing, Paused };

/// Transport of a voice; the same rules run on both threads, so the main thread can answer
/// isPlaying and the position before the audio thread has seen a command.
struct VoiceTransport {
    VoiceState state = VoiceState::Stopped;
    /// In clip frames; a clip that ran out stays at its end until played again.
    double position = 0.0;
    /// A paused voice that had not started yet goes back to waiting for its start.
    bool pausedBeforeStart = false;

    bool IsPlaying() const { return state == VoiceState::Scheduled || state == VoiceState::Playing; }
    void Apply(AudioCommand::Type type, double newPosition, int64_t clipFrames);
};

class AudioVoice {
public:
    // Written by the main thread, read by the audio thread at block start.
    std::atomic<float> volume{1.0f};
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> loop{false};
    std::atomic<bool> mute{false};

    // Published by the audio thread after each block.
    std::atomic<double> publishedPosition{0.0};
    std::atomic<uint8_t> publishedState{0};

    // Audio thread only from here on.
    void ApplyCommand(const AudioCommand& command, int64_t blockStart);
    /// Adds the voice's share of [blockStart, blockStart + frames) to interleaved stereo.
    void Mix(float* stereo, int frames, int64_t blockStart, int outputRate);
    bool IsActive() const { return transport_.IsPlaying(); }
    void Publish();

    AudioVoice* next = nullptr;
    AudioBus* bus = nullptr;

private:
    void MixFrom(float* stereo, int frames, int outputRate);

    const AudioClip* clip_ = nullptr;
    VoiceTransport transport_;
    int64_t startSample_ = 0;
    float lastGain_ = 0.0f;
    bool gainPrimed_ = false;
};

} // namespace engine
