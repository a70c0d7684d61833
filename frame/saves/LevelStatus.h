#pragma once
// Progress of one level in a game loop.

#include "frame/records/Difficulty.h"
#include "frame/saves/LevelDifficultyStatus.h"

#include <map>
#include <nlohmann/json_fwd.hpp>

namespace game {

class LevelStatus {
public:
    /// One entry per unlocked stage.
    std::map<game::Difficulty, game::LevelDifficultyStatus> LevelDifficultyStatusMap{};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
