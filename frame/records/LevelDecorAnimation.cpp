/*
 * Fills the movement record key by key. Ease and orientation are stored as plain text, so an
 * unknown name raises no error at this point.
 */
#include "frame/records/LevelDecorAnimation.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelDecorAnimation::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "ease", Ease);
    JsonReader::Read(json, "orientation", Orientation);
    JsonReader::Read(json, "magnitude", Magnitude);
    JsonReader::Read(json, "duration", Duration);
    JsonReader::Read(json, "roundtrip", RoundTrip);
    JsonReader::Read(json, "flipOnStart", FlipOnStart);
    JsonReader::Read(json, "flipOnReturn", FlipOnReturn);
}

} // namespace game
