#pragma once
// "EnemiesConfig/Desolderer": the patrol path of each spawn point and one block per version.

#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/common/EnemyPathConfiguration.h"
#include "enemies/records/desolderer/DesoldererMkConfiguration.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class DesoldererConfiguration : public EnemyConfiguration {
public:
    /// Every key of each entry is used: "spawnPoint", "path", "startPointIndex" and "reverse".
    std::vector<EnemyPathConfiguration> Paths{};
    /// Each may be missing from the file (none).
    std::shared_ptr<DesoldererMkConfiguration> Mk1{};
    std::shared_ptr<DesoldererMkConfiguration> Mk2{};
    std::shared_ptr<DesoldererMkConfiguration> Mk3{};

    void FromJson(const nlohmann::json& json);
    /// The first entry whose "spawnPoint" text contains the name, or null.
    const EnemyPathConfiguration* FindPath(const std::string& spawnPointName) const;
};

} // namespace game
