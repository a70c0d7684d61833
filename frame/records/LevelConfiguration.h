#pragma once
// An entry of the level list; entry i is level i + 1.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

class LevelConfiguration {
public:
    /// The level's name.
    std::string Name{};
    /// File name of the level's description and gameplay files.
    std::string ConfigurationFile{};
    /// Index = game loop; a loop beyond the list needs 0.
    std::vector<int> MedalsNeededToUnlockByGameLoop{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
