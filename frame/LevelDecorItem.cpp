/*
 * Reads a decor item: the base class reads from the same JSON object first, then the image name
 * and parallax speed follow.
 */
#include "frame/LevelDecorItem.h"

#include "frame/JsonReader.h"

namespace game {

void LevelDecorItem::FromJson(const nlohmann::json& json) {
    AbstractLevelDecorItem::FromJson(json);
    JsonReader::Read(json, "imageName", ImageName);
    JsonReader::Read(json, "parallaxSpeed", ParallaxSpeed);
}

} // namespace game
