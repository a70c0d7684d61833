/*
 * Picks one of several clips each time it plays and runs it on a plain pooled controller. FromJson
 * builds the list that Play draws from.
 */
#include "rhythm/sfx/SoundFxRandomData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/core/LogManager.h"
#include "frame/records/JsonReader.h"
#include "rhythm/sfx/SoundFXPoolManager.h"
#include "rhythm/sfx/SoundFxController.h"

#include <string>

namespace game {

SoundFxController* SoundFxRandomData::Play() {
    if (Clips.empty()) {
        LogManager::Instance().LogWarning(TAG, "a random sound effect without clips plays nothing");
        // Callers have to expect null here; no controller has been taken from the pool yet.
        return nullptr;
    }
    // A single clip needs no draw. With three clips the index has to be 0, 1 or 2.
    const size_t index =
        Clips.size() == 1
            ? 0
            : static_cast<size_t>(engine::Random::Instance().Range(0, static_cast<int>(Clips.size())));
    SoundFxController* c = SoundFXPoolManager::Instance().GetController();
    Remember(c);
    c->SetSourceProperties(Clips[index], Volume, Pitch, Loop);
    c->Play();
    return c;
}

void SoundFxRandomData::FromJson(const nlohmann::json& json) {
    AbstractSoundFxData::FromJson(json);
    std::vector<std::string> paths;
    JsonReader::Read(json, "Clips", paths);
    // Emptied first, so that reading again replaces the list. Paths that load no clip are skipped,
    // which keeps null entries out of the draw.
    Clips.clear();
    for (const std::string& path : paths)
        if (auto clip = engine::AudioClip::Load(path))
            Clips.push_back(std::move(clip));
    if (Clips.empty())
        engine::Log::Error(TAG, "a random sound effect has no clip to play (\"Clips\" is empty or missing)");
}

} // namespace game
