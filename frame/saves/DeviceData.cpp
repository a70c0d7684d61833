/*
 * Fills the device measures from a JSON object whose keys are spelled like the members, one read
 * for each field.
 */
#include "frame/saves/DeviceData.h"

#include "frame/records/JsonReader.h"

namespace game {

void DeviceData::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "ScreenSize", ScreenSize);
    JsonReader::Read(json, "ScreenRatio", ScreenRatio);
    JsonReader::Read(json, "InGameTopMargin", InGameTopMargin);
    JsonReader::Read(json, "InGameBottomMargin", InGameBottomMargin);
}

} // namespace game
