#pragma once
// A score threshold: the medal (or the maximum score) won at or above Value.

#include "frame/records/LevelRewardType.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class LevelReward {
public:
    game::LevelRewardType Type{game::LevelRewardType::BRONZE};
    int Value{0};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
