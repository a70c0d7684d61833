/*
 * Reads the four numbers that time play: at 120 beats per minute and 2 beats per step, a step
 * lasts one second.
 */
#include "frame/records/RhythmConfig.h"

#include "frame/records/JsonReader.h"

namespace game {

void RhythmConfig::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "measureDurationInBeats", MeasureDurationInBeats);
    JsonReader::Read(json, "beatsPerMinute", BeatsPerMinute);
    JsonReader::Read(json, "numberOfBeatsInStep", NumberOfBeatsInStep);
    JsonReader::Read(json, "numberOfSteps", NumberOfSteps);
}

} // namespace game
