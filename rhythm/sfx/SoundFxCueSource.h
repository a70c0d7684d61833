#pragma once
// Fills the frame's sound seam with the sound-effect records and their pool: the frame's cues play
// `SoundFxData` assets, and a scene change cleans `SoundFXPoolManager`.

#include "frame/sound/ISoundCueSource.h"

namespace game {

class SoundFxCueSource : public ISoundCueSource {
public:
    static SoundFxCueSource& Instance();

    std::shared_ptr<ISoundCue> LoadSoundCue(const char* name) override;
    void CleanSoundEffects() override;
};

} // namespace game
