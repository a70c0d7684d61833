/*
 * Reads a level's description: the base class first takes the fields every playable has, then this
 * adds the city, number, names, stars and music track.
 */
#include "frame/records/LevelDescription.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelDescription::FromJson(const nlohmann::json& json) {
    PlayableDescription::FromJson(json);
    JsonReader::Read(json, "cityNumber", CityNumber);
    JsonReader::Read(json, "levelNumber", LevelNumber);
    JsonReader::Read(json, "name", Name);
    JsonReader::Read(json, "monumentName", MonumentName);
    JsonReader::Read(json, "difficultyStars", DifficultyStars);
    JsonReader::Read(json, "audioTrack", LevelAudioTrack);
}

} // namespace game
