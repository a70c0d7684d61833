#pragma once
// An enemy to send: its kind, version and spawn point.

#include "enemies/records/common/EnemyType.h"
#include "enemies/records/common/EnemyVersion.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class AbstractEnemySpawn {
public:
    /// The kind to send.
    game::EnemyType Type{game::EnemyType::Horlobomb};
    /// The version to send.
    game::EnemyVersion Version{game::EnemyVersion::Mk0};
    /// Name of a spawn point of "Common/Enemies".
    std::string SpawnPointName{};

    virtual ~AbstractEnemySpawn() = default;
    virtual void FromJson(const nlohmann::json& json);
};

} // namespace game
