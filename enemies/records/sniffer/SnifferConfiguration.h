#pragma once
// "EnemiesConfig/Sniffer": the path of each spawn point and one block per version.

#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/common/EnemyPathConfiguration.h"
#include "enemies/records/sniffer/SnifferMkConfiguration.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace game {

class SnifferConfiguration : public EnemyConfiguration {
public:
    /// Only "spawnPoint" and "path" of each entry are used.
    std::vector<EnemyPathConfiguration> Paths{};
    /// Each may be missing from the file (none).
    std::shared_ptr<SnifferMkConfiguration> Mk1{};
    std::shared_ptr<SnifferMkConfiguration> Mk2{};
    std::shared_ptr<SnifferMkConfiguration> Mk3{};

    void FromJson(const nlohmann::json& json);
    /// The first entry whose "spawnPoint" text contains the name, or null.
    const EnemyPathConfiguration* FindPath(const std::string& spawnPointName) const;
};

} // namespace game
