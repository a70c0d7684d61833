/*
 * Reads a wave and refuses one that cannot be played, by throwing an error that names the field at
 * fault.
 */
#include "enemies/records/spawns/SpawnConfiguration.h"

#include "frame/records/JsonReader.h"

#include <string>

namespace game {

void SpawnConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "numberOfEnemies", numberOfEnemies);
    JsonReader::Read(json, "beatsBetweenEnemies", beatsBetweenEnemies);
    // The count is checked before the gaps, so the gap test below works with 1 to MAX_ENEMIES.
    if (numberOfEnemies < 1)
        throw JsonReader::FieldError("numberOfEnemies",
                                     "a wave needs at least 1 enemy, not " + std::to_string(numberOfEnemies));
    if (numberOfEnemies > MAX_ENEMIES)
        throw JsonReader::FieldError("numberOfEnemies", "a wave sends at most " +
                                                            std::to_string(MAX_ENEMIES) + " enemies, not " +
                                                            std::to_string(numberOfEnemies));
    // The first enemy needs no gap, so 4 enemies need 3: a list of 2 is refused, and extra entries
    // are accepted.
    if (static_cast<int>(beatsBetweenEnemies.size()) < numberOfEnemies - 1)
        throw JsonReader::FieldError("beatsBetweenEnemies", std::to_string(beatsBetweenEnemies.size()) +
                                                                " gaps for " +
                                                                std::to_string(numberOfEnemies) + " enemies");
}

} // namespace game
