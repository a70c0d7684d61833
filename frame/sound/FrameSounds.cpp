/*
 * Forwards cue loading and pool cleaning to the installed source, which is not owned and must stay
 * alive while installed.
 */
#include "frame/sound/FrameSounds.h"

#include "engine/core/Engine.h"
#include "frame/sound/ISoundCue.h"
#include "frame/sound/ISoundCueSource.h"

namespace game {

FrameSounds& FrameSounds::Instance() {
    return engine::Engine::Current().Local<FrameSounds>();
}

std::shared_ptr<ISoundCue> FrameSounds::Load(const char* name) const {
    // Callers must be ready for null, which is the normal result without a source.
    if (source == nullptr)
        return nullptr;
    return source->LoadSoundCue(name);
}

void FrameSounds::CleanSoundEffects() const {
    if (source != nullptr)
        source->CleanSoundEffects();
}

} // namespace game
