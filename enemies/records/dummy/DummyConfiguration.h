#pragma once
// "EnemiesConfig/Dummy": the path of each spawn point and one block per version.

#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/common/EnemyPathConfiguration.h"
#include "enemies/records/dummy/DummyMkConfiguration.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class DummyConfiguration : public EnemyConfiguration {
public:
    /// Only "spawnPoint" and "path" of each entry are used.
    std::vector<EnemyPathConfiguration> Paths{};
    /// Each may be missing from the file (none).
    std::shared_ptr<DummyMkConfiguration> Mk1{};
    std::shared_ptr<DummyMkConfiguration> Mk2{};
    std::shared_ptr<DummyMkConfiguration> Mk3{};

    void FromJson(const nlohmann::json& json);
    /// The first entry whose "spawnPoint" text contains the name, or null.
    const EnemyPathConfiguration* FindPath(const std::string& spawnPointName) const;
};

} // namespace game
