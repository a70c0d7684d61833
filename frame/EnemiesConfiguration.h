#pragma once
// The "enemies" block of a gameplay file: the level's timeline. A block without "timeline"
// reads as an empty list.

#include "frame/EnemiesTimelineItem.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace game {

class EnemiesConfiguration {
public:
    /// Spawn orders, in ascending TimeInSeconds.
    std::vector<game::EnemiesTimelineItem> TimelineItems{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
