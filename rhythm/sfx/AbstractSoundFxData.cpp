/*
 * Plays a clip on a pooled controller and keeps a claim on it: a handle plus the hand-out count
 * read at that moment. Stop reaches the controller only through controller(), which gives null
 * once the claim has lapsed, so a late stop does nothing.
 */
#include "rhythm/sfx/AbstractSoundFxData.h"

#include "frame/records/JsonReader.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxController.h"

namespace game {

SoundFxController* AbstractSoundFxData::Play(std::shared_ptr<engine::AudioClip> clip, float fadeInDuration) {
    SoundFxController* c = SoundFXPoolManager::Instance().GetController();
    Remember(c);
    c->SetSourceProperties(std::move(clip), Volume, Pitch, Loop);
    if (fadeInDuration > 0.0f)
        c->FadeIn(fadeInDuration);
    else
        c->Play();
    return c;
}

void AbstractSoundFxData::Stop(float fadeOutDuration) {
    if (SoundFxController* c = controller())
        c->FadeOut(true, fadeOutDuration);
}

SoundFxController* AbstractSoundFxData::controller() const {
    SoundFxController* c = controller_.Get();
    // The count catches reuse. Taken at turn 3, freed, then handed to another asset at turn 4, the
    // controller is in use again, yet 4 differs from 3.
    if (c == nullptr || c->Turn() != controllerTurn_ || !SoundFXPoolManager::Instance().IsUsed(c))
        return nullptr;
    return c;
}

void AbstractSoundFxData::Remember(SoundFxController* c) {
    controller_ = c;
    controllerTurn_ = c != nullptr ? c->Turn() : 0;
}

void AbstractSoundFxData::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "Volume", Volume);
    JsonReader::Read(json, "Pitch", Pitch);
    JsonReader::Read(json, "Loop", Loop);
}

} // namespace game
