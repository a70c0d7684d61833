#pragma once
// A game loop of the content summary: the stages of every level in play order.

#include "frame/records/Difficulty.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

class GameLoop {
public:
    std::vector<game::Difficulty> DifficultyStages{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
