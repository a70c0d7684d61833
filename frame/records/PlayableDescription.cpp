/*
 * Reads what levels and narrative tutorials share; both derived classes call this from their own
 * FromJson. Values are not checked here but in PlayableConfigLoader.
 */
#include "frame/records/PlayableDescription.h"

#include "frame/records/JsonReader.h"

namespace game {

void PlayableDescription::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "codename", CodeName);
    JsonReader::Read(json, "tower", TowerDescription);
    JsonReader::Read(json, "decors", levelDecorItems);
    JsonReader::Read(json, "prefabDecors", levelDecorPrefabItems);
    JsonReader::Read(json, "rhythmConfig", RhythmConfig);
    JsonReader::Read(json, "playIndefinitely", PlayIndefinitely);
}

} // namespace game
