#pragma once
// An enemy that a saboteur calls in.

#include "enemies/records/spawns/AbstractEnemySpawn.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class CalledEnemy : public AbstractEnemySpawn {
public:
    /// The index of the saboteur's call at which it comes.
    int CallingOrder{0};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
