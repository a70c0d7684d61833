/*
 * Reads the two damage percentages of a version block; a key left out keeps its default of 0.
 */
#include "enemies/records/common/EnemyDamageConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemyDamageConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "constructionPointsPercentage", ConstructionPointsPercentage);
    JsonReader::Read(json, "solidityPointsPercentage", SolidityPointsPercentage);
}

} // namespace game
