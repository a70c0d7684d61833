#pragma once
// The speed of an enemy's path move, read from its kind's file: a value given must be above 0, since
// a mover at 0 or backwards never reaches its next point (and one going backwards used to loop for
// ever on its path). A missing key keeps the default, as every key does.

#include "frame/records/JsonReader.h"

#include <string>
#include <string_view>

namespace game {

class PathSpeed {
public:
    template <class T> static void Read(const nlohmann::json& j, std::string_view key, T& out) {
        JsonReader::Read(j, key, out);
        if (out > 0 || !j.is_object())
            return;
        if (auto it = j.find(key); it != j.end() && !it->is_null())
            throw JsonReader::FieldError(std::string(key), "a speed must be above 0, not " + it->dump());
    }
};

} // namespace game
