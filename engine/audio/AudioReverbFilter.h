#pragma once
// Room reverb on the sound of its object; ReverbDsp says how each parameter maps.
// Defaults: a generic room (room -1000 mB, decay 1.49 s, ...).

#include "engine/audio/AudioFilter.h"

namespace engine {

class ReverbDsp;

class AudioReverbFilter : public AudioFilter {
public:
    AudioReverbFilter();

    /// mB, -10000 to 0.
    float dryLevel() const;
    void SetDryLevel(float value);
    /// mB, -10000 to 0.
    float room() const;
    void SetRoom(float value);
    /// mB, -10000 to 0.
    float roomHF() const;
    void SetRoomHF(float value);
    /// mB, -10000 to 0.
    float roomLF() const;
    void SetRoomLF(float value);
    /// Seconds, 0.1 to 20.
    float decayTime() const;
    void SetDecayTime(float value);
    /// 0.1 to 2.
    float decayHFRatio() const;
    void SetDecayHFRatio(float value);
    /// mB, -10000 to 1000.
    float reflectionsLevel() const;
    void SetReflectionsLevel(float value);
    /// Seconds, 0 to 0.3.
    float reflectionsDelay() const;
    void SetReflectionsDelay(float value);
    /// mB, -10000 to 2000.
    float reverbLevel() const;
    void SetReverbLevel(float value);
    /// Seconds, 0 to 0.1.
    float reverbDelay() const;
    void SetReverbDelay(float value);
    /// Hz, 1000 to 20000.
    float hfReference() const;
    void SetHFReference(float value);
    /// Hz, 20 to 1000.
    float lfReference() const;
    void SetLFReference(float value);
    /// Percent, 0 to 100.
    float diffusion() const;
    void SetDiffusion(float value);
    /// Percent, 0 to 100.
    float density() const;
    void SetDensity(float value);

private:
    ReverbDsp& dsp() const;
};

} // namespace engine
