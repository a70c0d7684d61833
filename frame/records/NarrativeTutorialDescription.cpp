/*
 * Reads a narrative tutorial entirely through PlayableDescription, having no keys of its own.
 */
#include "frame/records/NarrativeTutorialDescription.h"

#include "frame/records/JsonReader.h"

namespace game {

void NarrativeTutorialDescription::FromJson(const nlohmann::json& json) {
    PlayableDescription::FromJson(json);
}

} // namespace game
