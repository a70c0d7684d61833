/*
 * Adds a single clip to the base's settings and plays it without a fade by passing it to the
 * two-argument Play, which derived classes may override.
 */
#include "rhythm/sfx/SoundFxData.h"

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "frame/records/JsonReader.h"

#include <string>

namespace game {

std::shared_ptr<SoundFxData> SoundFxData::LoadCopy(const char* name) {
    return std::make_shared<SoundFxData>(engine::DataAssets::Load<SoundFxData>(name));
}

SoundFxController* SoundFxData::Play() {
    return Play(Clip, 0.0f);
}

void SoundFxData::FromJson(const nlohmann::json& json) {
    AbstractSoundFxData::FromJson(json);
    std::string clip;
    JsonReader::Read(json, "Clip", clip);
    // Without a path the present Clip is kept.
    if (!clip.empty())
        Clip = engine::AudioClip::Load(clip);
}

} // namespace game
