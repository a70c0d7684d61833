#pragma once
// The level list and the game loops ("GameContentSummary").

#include "frame/records/GameLoop.h"
#include "frame/records/LevelConfiguration.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

class GameContentSummary {
public:
    /// In loop order: the regular campaign, then the hard one.
    std::vector<game::GameLoop> GameLoops{};
    /// In level-number order.
    std::vector<game::LevelConfiguration> Levels{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
