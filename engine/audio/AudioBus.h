#pragma once
// The sound of one game object: its sources mixed together, then its filters in the order they were
// added. Owned by the AudioEngine; the audio thread walks it, the main thread changes it only through
// commands.

#include "engine/audio/AudioCommand.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioFilterDsp;
class AudioVoice;

class AudioBus {
public:
    explicit AudioBus(int maxFrames);

    // Audio thread.
    void AddVoice(AudioVoice* voice);
    void RemoveVoice(AudioVoice* voice);
    void SetChain(AudioFilterDsp* const* chain, int count);
    /// Adds the bus's output for the block to interleaved stereo `out`.
    void Process(float* out, int frames, int64_t blockStart, int outputRate);
    void Publish();

    AudioBus* next = nullptr;

private:
    std::vector<float> buffer_;
    AudioVoice* voices_ = nullptr;
    AudioFilterDsp* chain_[AudioCommand::kMaxChain] = {};
    int chainCount_ = 0;
};

} // namespace engine
