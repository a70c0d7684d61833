#pragma once
// What the frame needs of the sound-effect pool: sound cues by data asset name, and the cleaning of
// the pool at each scene change. Implemented above the frame and installed at start-up.

#include <memory>

namespace game {

class ISoundCue;

class ISoundCueSource {
public:
    virtual ~ISoundCueSource() = default;
    /// A cue on its own copy of the sound-effect data asset `name`.
    virtual std::shared_ptr<ISoundCue> LoadSoundCue(const char* name) = 0;
    /// Stops and forgets the pooled controllers of the scene that ends.
    virtual void CleanSoundEffects() = 0;
};

} // namespace game
