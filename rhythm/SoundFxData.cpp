/*
 * Plays the effect's own clip and loads that clip by name from JSON; an empty name leaves Clip as
 * it was.
 */
#include "rhythm/SoundFxData.h"

#include "engine/audio/AudioClip.h"
#include "frame/JsonReader.h"

#include <string>

namespace game {

SoundFxController* SoundFxData::Play() {
    return Play(Clip, 0.0f);
}

void SoundFxData::FromJson(const nlohmann::json& json) {
    AbstractSoundFxData::FromJson(json);
    std::string clip;
    JsonReader::Read(json, "Clip", clip);
    if (!clip.empty())
        Clip = engine::AudioClip::Load(clip);
}

} // namespace game
