#pragma once
// Progress of one stage of a level.

#include "frame/records/LevelRewardType.h"
#include "frame/saves/LevelDifficultyState.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace game {

class LevelDifficultyStatus {
public:
    game::LevelDifficultyState LevelDifficultyState{game::LevelDifficultyState::Locked};
    /// Best score of a won run; 0 until the first win.
    int BestScore{0};
    /// Medals of the best medal run, in reward order; none until the first win.
    std::optional<std::vector<game::LevelRewardType>> WonMedals{};

    void FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace game
