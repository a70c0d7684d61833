/*
 * Plays an intro and a loop clip together on an intro-loop controller from the pool. The inherited
 * Stop still works, since Remember stores the controller as its base type and FadeOut is virtual.
 */
#include "rhythm/sfx/SoundFxIntroLoopData.h"

#include "engine/audio/AudioClip.h"
#include "frame/records/JsonReader.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxIntroLoopController.h"

#include <string>

namespace game {

SoundFxController* SoundFxIntroLoopData::Play() {
    // Set here because this path does not pass through the loop class's Play.
    IsPlaying = true;
    SoundFxIntroLoopController* c = SoundFXPoolManager::Instance().GetIntroLoopController();
    Remember(c);
    c->SetSourceProperties(Clip, LoopClip, Volume, Pitch);
    c->Play();
    return c;
}

void SoundFxIntroLoopData::FromJson(const nlohmann::json& json) {
    SoundFxLoopData::FromJson(json);
    std::string loopClip;
    JsonReader::Read(json, "LoopClip", loopClip);
    if (!loopClip.empty())
        LoopClip = engine::AudioClip::Load(loopClip);
}

} // namespace game
