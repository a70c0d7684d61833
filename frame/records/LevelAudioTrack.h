#pragma once
// A level's music track.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class LevelAudioTrack {
public:
    /// Clip resource name; the level loads "Levels/" + Filename.
    std::string Filename{};
    std::string Title{};
    std::string Author{};
    /// Seconds; the level's duration (0 for a level that plays indefinitely).
    int Length{0};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
