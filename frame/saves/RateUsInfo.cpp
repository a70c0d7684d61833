#include "frame/saves/RateUsInfo.h"

#include "engine/core/Log.h"
#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void RateUsInfo::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "hasBeenAskedForRatingUs", HasBeenAskedForRatingUs);
    JsonReader::Read(json, "keepAsking", KeepAsking);
    JsonReader::Read(json, "hasRatedApp", HasRatedApp);
    JsonReader::Read(json, "numberOfLevelsCompletedSinceLastPopup", NumberOfLevelsCompletedSinceLastPopup);
    // The game only counts up from 0: a count below it would not reach the popup's threshold again
    // for as many wins. One bad count is no reason to lose the calibration and options beside it.
    if (NumberOfLevelsCompletedSinceLastPopup < 0) {
        engine::Log::Warning(TAG, "The settings' \"RateUsInfo.numberOfLevelsCompletedSinceLastPopup\" " +
                                      json.at("numberOfLevelsCompletedSinceLastPopup").dump() +
                                      " is below 0; counted as 0");
        NumberOfLevelsCompletedSinceLastPopup = 0;
    }
}

nlohmann::ordered_json RateUsInfo::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["hasBeenAskedForRatingUs"] = JsonWriter::Write(HasBeenAskedForRatingUs);
    json["keepAsking"] = JsonWriter::Write(KeepAsking);
    json["hasRatedApp"] = JsonWriter::Write(HasRatedApp);
    json["numberOfLevelsCompletedSinceLastPopup"] = JsonWriter::Write(NumberOfLevelsCompletedSinceLastPopup);
    return json;
}

} // namespace game
