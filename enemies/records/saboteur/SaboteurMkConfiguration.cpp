/*
 * Reads one version's block after the base fields, keeping absent lists apart from empty ones.
 */
#include "enemies/records/saboteur/SaboteurMkConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void SaboteurMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    JsonReader::Read(json, "lifePoints", LifePoints);
    JsonReader::Read(json, "speed", Speed);
    // emplace() runs only when the key holds a value: a missing or null key leaves the optional
    // untouched, an empty array gives a list of no entries.
    if (json.contains("calledEnemies") && !json["calledEnemies"].is_null())
        JsonReader::Read(json, "calledEnemies", CalledEnemies.emplace());
    if (json.contains("soundEffects") && !json["soundEffects"].is_null())
        JsonReader::Read(json, "soundEffects", SoundEffects.emplace());
    if (json.contains("weakPoints") && !json["weakPoints"].is_null())
        JsonReader::Read(json, "weakPoints", WeakPoints.emplace());
    JsonReader::Read(json, "shield", Shield);
}

} // namespace game
