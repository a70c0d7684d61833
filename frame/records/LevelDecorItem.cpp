/*
 * Lets the base class read its keys first, then reads two more from the same object.
 */
#include "frame/records/LevelDecorItem.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelDecorItem::FromJson(const nlohmann::json& json) {
    AbstractLevelDecorItem::FromJson(json);
    JsonReader::Read(json, "imageName", ImageName);
    JsonReader::Read(json, "parallaxSpeed", ParallaxSpeed);
}

} // namespace game
