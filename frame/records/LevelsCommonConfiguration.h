#pragma once
// The levels' common file ("Common/Levels").

#include "frame/records/LevelsFeverConfiguration.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class LevelsCommonConfiguration {
public:
    /// Solidity of an endless level's construction.
    int SolidityPoints{0};
    game::LevelsFeverConfiguration FeverConfiguration{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
