/*
 * Fills a track record; Length takes whole numbers only, so 90.0 is accepted and 90.5 raises
 * FieldError.
 */
#include "frame/records/LevelAudioTrack.h"

#include "frame/records/JsonReader.h"

namespace game {

void LevelAudioTrack::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, "filename", Filename);
    JsonReader::Read(json, "title", Title);
    JsonReader::Read(json, "author", Author);
    JsonReader::Read(json, "length", Length);
}

} // namespace game
