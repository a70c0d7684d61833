#pragma once
// Where the frame finds its sound cue source for the current run. Without one installed (a test of
// the frame alone) the frame plays nothing and cleans nothing.

#include <memory>

namespace game {

class ISoundCue;
class ISoundCueSource;

class FrameSounds {
public:
    static FrameSounds& Instance();

    void SetSource(ISoundCueSource* value) { source = value; }
    /// A cue on the data asset `name`, or null without a source.
    std::shared_ptr<ISoundCue> Load(const char* name) const;
    void CleanSoundEffects() const;

private:
    ISoundCueSource* source = nullptr;
};

} // namespace game
