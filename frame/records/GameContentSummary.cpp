/*
 * Fills both lists; each is replaced whole, and a bad element raises before the assignment.
 */
#include "frame/records/GameContentSummary.h"

#include "frame/records/JsonReader.h"

namespace game {

void GameContentSummary::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "gameLoops", GameLoops);
    JsonReader::Read(json, "levels", Levels);
}

} // namespace game
