/*
 * Fills the running options from their data asset. The keys here are the member names, unlike the
 * saved record's: IsMenuMusicEnabled here is menuMusic there.
 */
#include "frame/saves/GameOptionsData.h"

#include "frame/records/JsonReader.h"

namespace game {

void GameOptionsData::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "SfxVolume", SfxVolume);
    JsonReader::Read(json, "MusicVolume", MusicVolume);
    JsonReader::Read(json, "IsMenuMusicEnabled", IsMenuMusicEnabled);
    JsonReader::Read(json, "Language", Language);
    JsonReader::Read(json, "IsGamesPlatformEnabled", IsGamesPlatformEnabled);
    JsonReader::Read(json, "HasAskedForGamesPlatform", HasAskedForGamesPlatform);
}

} // namespace game
