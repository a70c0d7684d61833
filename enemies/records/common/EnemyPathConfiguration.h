#pragma once
// A path entry of a kind file: the path that enemies of the matching spawn points follow.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    /// The first entry whose "spawnPoint" text contains the spawn point's name, or null.
    static const EnemyPathConfiguration* FindFirst(const std::vector<EnemyPathConfiguration>& paths,
                                                   const std::string& spawnPointName);
};

} // namespace game
