#pragma once
// The level chosen on the map (data asset "CurrentLevel"), read by the level and tutorial scenes.
// One record for the run: the map overwrites its fields in memory before each use.

#include "engine/assets/DataAssets.h"
#include "frame/records/Difficulty.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class LevelData : public engine::DataAsset {
public:
    static constexpr const char* NAME = "CurrentLevel";

    /// The game loop of the level: 0 for the regular campaign, the last loop for the hard mode.
    int GameLoopIndex = 0;
    /// The level's number, from 1.
    int LevelNumber = 0;
    /// The name under which the level's configuration files are loaded.
    std::string LevelName;
    game::Difficulty Difficulty = game::Difficulty::Training;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
