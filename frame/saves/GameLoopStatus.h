#pragma once
// Progress of one game loop.

#include "frame/saves/LevelStatus.h"

#include <map>
#include <nlohmann/json_fwd.hpp>

namespace game {

class GameLoopStatus {
public:
    /// Key = level number; a level is here once unlocked.
    std::map<int, game::LevelStatus> LevelsStatusMap{};
    /// Level of the last shown or started stage.
    int LastPlayedLevelNumber{0};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
