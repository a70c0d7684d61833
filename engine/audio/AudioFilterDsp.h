#pragma once
// The signal processing half of a filter component. The component (main thread) writes the
// parameters into atomics; Process runs on the audio thread and picks changes up at the next block.
// Every buffer is allocated in the constructor, never in Process.

namespace engine {

class AudioFilterDsp {
public:
    virtual ~AudioFilterDsp() = default;
    /// Filters interleaved stereo in place. Audio thread.
    virtual void Process(float* stereo, int frames) = 0;
    /// Clears delay lines and filter memories. Audio thread.
    virtual void Reset() = 0;
};

} // namespace engine
