/*
 * Reads the loop's stages, each given by member name or number.
 */
#include "frame/records/GameLoop.h"

#include "frame/records/JsonReader.h"

namespace game {

void GameLoop::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "difficultyStages", DifficultyStages);
}

} // namespace game
