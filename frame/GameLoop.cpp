/*
 * Fills the loop's difficulty stages from the JSON key "difficultyStages".
 */
#include "frame/GameLoop.h"

#include "frame/JsonReader.h"

namespace game {

void GameLoop::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "difficultyStages", DifficultyStages);
}

} // namespace game
