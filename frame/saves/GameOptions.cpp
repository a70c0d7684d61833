/*
 * Converts the saved options from and to a JSON object, with the same six keys in both directions.
 * The keys are part of the file format and not always the member names.
 */
#include "frame/saves/GameOptions.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void GameOptions::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "sfxVolume", SfxVolume);
    JsonReader::Read(json, "musicVolume", MusicVolume);
    JsonReader::Read(json, "menuMusic", MenuMusic);
    JsonReader::Read(json, "language", Language);
    // This key and the next differ from their members' names; renaming them to match would leave
    // the values in existing files unread.
    JsonReader::Read(json, "isPlayGamesEnabled", IsGamesPlatformEnabled);
    JsonReader::Read(json, "hasAskedForPlayGames", HasAskedForGamesPlatform);
}

nlohmann::ordered_json GameOptions::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["sfxVolume"] = JsonWriter::Write(SfxVolume);
    json["musicVolume"] = JsonWriter::Write(MusicVolume);
    json["menuMusic"] = JsonWriter::Write(MenuMusic);
    json["language"] = JsonWriter::Write(Language);
    json["isPlayGamesEnabled"] = JsonWriter::Write(IsGamesPlatformEnabled);
    json["hasAskedForPlayGames"] = JsonWriter::Write(HasAskedForGamesPlatform);
    return json;
}

} // namespace game
