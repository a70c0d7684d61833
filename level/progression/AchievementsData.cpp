/*
 * Fills the four win flags from a JSON object, one JsonReader call per flag, with each key spelled
 * exactly like the field it sets.
 */
#include "level/progression/AchievementsData.h"

#include "frame/records/JsonReader.h"

namespace game {

void AchievementsData::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "HasJustWonGoldForLevel4AtFirstAttempt", HasJustWonGoldForLevel4AtFirstAttempt);
    JsonReader::Read(json, "HasJustFinishedLevel13ForFirstTime", HasJustFinishedLevel13ForFirstTime);
    JsonReader::Read(json, "HasJustWonGoldOrSilver", HasJustWonGoldOrSilver);
    JsonReader::Read(json, "HasJustUnlockedHardMode", HasJustUnlockedHardMode);
}

} // namespace game
