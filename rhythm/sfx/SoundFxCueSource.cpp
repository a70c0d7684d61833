/*
 * Connects the frame's sound cues to the pooled effects. LoadSoundCue wraps a sound asset in a cue
 * whose Play forwards to it, and CleanSoundEffects empties the pool those sounds run on.
 */
#include "rhythm/sfx/SoundFxCueSource.h"

#include "engine/core/Engine.h"
#include "frame/sound/ISoundCue.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxData.h"

#include <utility>

namespace game {

namespace {
class SoundFxCue : public ISoundCue {
public:
    explicit SoundFxCue(std::shared_ptr<SoundFxData> data) : data(std::move(data)) {}
    void Play() override { data->Play(); }

private:
    std::shared_ptr<SoundFxData> data;
};
} // namespace

SoundFxCueSource& SoundFxCueSource::Instance() {
    return engine::Engine::Current().Local<SoundFxCueSource>();
}

std::shared_ptr<ISoundCue> SoundFxCueSource::LoadSoundCue(const char* name) {
    // Each call makes its own copy, so two cues loaded under one name remember separate
    // controllers.
    return std::make_shared<SoundFxCue>(SoundFxData::LoadCopy(name));
}

void SoundFxCueSource::CleanSoundEffects() {
    SoundFXPoolManager::Instance().Clean();
}

} // namespace game
