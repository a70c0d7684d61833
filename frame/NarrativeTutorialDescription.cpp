/*
 * Adds no keys of its own: the whole JSON object goes to PlayableDescription's reader.
 */
#include "frame/NarrativeTutorialDescription.h"

#include "frame/JsonReader.h"

namespace game {

void NarrativeTutorialDescription::FromJson(const nlohmann::json& json) {
    PlayableDescription::FromJson(json);
}

} // namespace game
