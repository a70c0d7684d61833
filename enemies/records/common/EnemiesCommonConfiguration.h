#pragma once
// The spawn points shared by every level ("Common/Enemies").

#include "enemies/records/spawns/EnemySpawnPointConfiguration.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

class EnemiesCommonConfiguration {
public:
    std::vector<game::EnemySpawnPointConfiguration> SpawnPoints{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
