/*
 * Fills one version's block: the base class reads its own fields first, then the arrival speed
 * goes through PathSpeed while the other numbers use the plain reader.
 */
#include "enemies/records/horlobomb/HorlobombMkConfiguration.h"

#include "enemies/records/common/PathSpeed.h"
#include "frame/records/JsonReader.h"

namespace game {

void HorlobombMkConfiguration::FromJson(const nlohmann::json& json) {
    AbstractMkConfiguration::FromJson(json);
    PathSpeed::Read(json, "speed", Speed);
    JsonReader::Read(json, "pushedSpeed", PushedSpeed);
    JsonReader::Read(json, "duration", Duration);
    JsonReader::Read(json, "explosionScaleMultiplier", ExplosionScaleMultiplier);
    JsonReader::Read(json, "stunStateDuration", StunStateDuration);
}

} // namespace game
