/*
 * Adds a playing flag and default fade times to the one-clip effect. The plain Play() also sets
 * the flag, since it calls the two-argument override here.
 */
#include "rhythm/sfx/SoundFxLoopData.h"

#include "frame/records/JsonReader.h"

namespace game {

SoundFxController* SoundFxLoopData::Play(std::shared_ptr<engine::AudioClip> clip, float fadeInDuration) {
    IsPlaying = true;
    return SoundFxData::Play(std::move(clip), fadeInDuration);
}

void SoundFxLoopData::Stop(float fadeOutDuration) {
    // Cleared at once, while the fade may still be heard; the flag tells what was last asked for.
    IsPlaying = false;
    SoundFxData::Stop(fadeOutDuration);
}

void SoundFxLoopData::FadeIn() {
    Play(Clip, FadeInDuration);
}

void SoundFxLoopData::FadeOut() {
    Stop(FadeOutDuration);
}

void SoundFxLoopData::FromJson(const nlohmann::json& json) {
    SoundFxData::FromJson(json);
    JsonReader::Read(json, "FadeInDuration", FadeInDuration);
    JsonReader::Read(json, "FadeOutDuration", FadeOutDuration);
}

} // namespace game
