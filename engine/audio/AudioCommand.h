#pragma once
// One change sent from the main thread to the audio thread. Commands are applied in order at the
// start of the next block; a scheduled play carries its exact start sample.

#include <cstdint>

namespace engine {

class AudioBus;
class AudioClip;
class AudioFilterDsp;
class AudioVoice;

struct AudioCommand {
    enum class Type : uint8_t {
        AddBus,
        RemoveBus,
        AddVoice,
        RemoveVoice,
        SetChain,
        ResetFilter,
        SetClip,
        Play,
        Pause,
        UnPause,
        Stop,
        SetPosition,
    };
    static constexpr int kMaxChain = 8;

    Type type = Type::Play;
    uint64_t seq = 0;
    AudioBus* bus = nullptr;
    AudioVoice* voice = nullptr;
    const AudioClip* clip = nullptr;
    AudioFilterDsp* dsp = nullptr;
    /// Play: output sample to start at, or -1 for the next block.
    int64_t startSample = -1;
    /// SetPosition: clip frame.
    double position = 0.0;
    int chainCount = 0;
    AudioFilterDsp* chain[kMaxChain] = {};
};

} // namespace engine
