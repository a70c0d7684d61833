#pragma once
// A spawn order of a level's timeline.

#include "enemies/records/spawns/AbstractEnemySpawn.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class EnemiesTimelineItem : public AbstractEnemySpawn {
public:
    /// Second of the timeline at which the order is due.
    int TimeInSeconds{0};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
