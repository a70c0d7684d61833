/*
 * Reads the fields shared by decor items; FromJson is virtual, so a derived item can add its own.
 */
#include "frame/records/AbstractLevelDecorItem.h"

#include "frame/records/JsonReader.h"

namespace game {

void AbstractLevelDecorItem::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "position", DecorPosition);
    JsonReader::Read(json, "scale", Scale);
    JsonReader::Read(json, "orderInLayer", OrderInLayer);
}

} // namespace game
