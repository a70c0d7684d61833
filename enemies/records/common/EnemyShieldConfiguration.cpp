#include "enemies/records/common/EnemyShieldConfiguration.h"

#include "frame/records/JsonReader.h"

namespace game {

void EnemyShieldConfiguration::FromJson(const nlohmann::json& json) {
    // The effects are written by number: the music effects carry no member names for the reader.
    std::vector<int> effects;
    JsonReader::Read(json, "SoundEffects", effects);
    SoundEffects.clear();
    for (int effect : effects)
        SoundEffects.push_back(static_cast<SoundEffect>(effect));
    JsonReader::Read(json, "isFixable", IsFixable);
    JsonReader::Read(json, "beatsNeededToFix", BeatsNeededToFix);
}

} // namespace game
