#pragma once
// The "enemies" block of a gameplay file: the level's timeline. A block without "timeline"
// reads as an empty list.

#include "enemies/records/common/EnemiesTimelineItem.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GamePlayConfig;

class EnemiesConfiguration {
public:
    /// Spawn orders, in ascending TimeInSeconds.
    std::vector<game::EnemiesTimelineItem> TimelineItems{};

    void FromJson(const nlohmann::json& json);

    /// The timeline of a gameplay file's "enemies" block, none without one. A block that does not fit
    /// raises LoadException naming `resource`.
    static std::optional<EnemiesConfiguration> FromGamePlay(const GamePlayConfig& gamePlay,
                                                            const std::string& resource);
};

} // namespace game
