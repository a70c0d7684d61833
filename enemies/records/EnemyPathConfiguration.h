#pragma once
// A path entry of a kind file: the path that enemies of the matching spawn points follow.

#include <nlohmann/json.hpp>
#include <string>

namespace game {

class EnemyPathConfiguration {
public:
    /// Text that must contain the spawn point's name for this entry to apply.
    std::string SpawnPoint{};
    /// Name of the path resource under "Paths/" + kind + "/".
    std::string Path{};
    int StartPointIndex = 0;
    bool Reverse = false;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
