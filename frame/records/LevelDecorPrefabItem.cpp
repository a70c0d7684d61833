/*
 * Reads a template-built decor item: the base class takes the shared decor fields, then the
 * template key, rotation and animation follow.
 */
#include "frame/records/LevelDecorPrefabItem.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelDecorPrefabItem::FromJson(const nlohmann::json& json) {
    AbstractLevelDecorItem::FromJson(json);
    JsonReader::Read(json, "prefabResourceKey", PrefabResourceKey);
    JsonReader::Read(json, "zRotation", zRotation);
    JsonReader::Read(json, "animation", DecorAnimation);
}

} // namespace game
