#pragma once
// The "enemies" block of a gameplay file: the level's timeline. A block without "timeline"
// reads as an empty list.

#include "enemies/records/spawns/EnemiesTimelineItem.h"

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GamePlayConfig;

class EnemiesConfiguration {
public:
    /// Most orders a timeline holds: a level of a few minutes sends a few dozen enemies.
    static constexpr size_t MAX_ORDERS = 200;
    /// Most orders due within CROWD_SECONDS of each other: their enemies are alive at once.
    static constexpr size_t MAX_CROWD = 12;
    static constexpr int CROWD_SECONDS = 10;

    /// Spawn orders, in ascending TimeInSeconds.
    std::vector<game::EnemiesTimelineItem> TimelineItems{};

    void FromJson(const nlohmann::json& json);

    /// The timeline of a gameplay file's "enemies" block, none without one. A block that does not fit
    /// raises LoadException naming `resource`.
    static std::optional<EnemiesConfiguration> FromGamePlay(const GamePlayConfig& gamePlay,
                                                            const std::string& resource);
};

} // namespace game
