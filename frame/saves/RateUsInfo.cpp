#include "frame/saves/RateUsInfo.h"

#include "frame/records/JsonReader.h"
#include "frame/records/JsonWriter.h"

namespace game {

void RateUsInfo::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "hasBeenAskedForRatingUs", HasBeenAskedForRatingUs);
    JsonReader::Read(json, "keepAsking", KeepAsking);
    JsonReader::Read(json, "hasRatedApp", HasRatedApp);
    JsonReader::Read(json, "numberOfLevelsCompletedSinceLastPopup", NumberOfLevelsCompletedSinceLastPopup);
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
