#pragma once
// "EnemiesConfig/Horlobomb": the arrival path of each spawn point and one block per version.

#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/common/EnemyPathConfiguration.h"
#include "enemies/records/horlobomb/HorlobombMkConfiguration.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class HorlobombConfiguration : public EnemyConfiguration {
public:
    std::vector<EnemyPathConfiguration> Paths{};
    /// Each may be missing from the file (none).
    std::shared_ptr<HorlobombMkConfiguration> Mk1{};
    std::shared_ptr<HorlobombMkConfiguration> Mk2{};
    std::shared_ptr<HorlobombMkConfiguration> Mk3{};

    void FromJson(const nlohmann::json& json);
    /// The first entry whose spawn-point text contains the name, or null.
    const EnemyPathConfiguration* FindPath(const std::string& spawnPointName) const;
};

} // namespace game
