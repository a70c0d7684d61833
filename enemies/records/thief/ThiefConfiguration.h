#pragma once
// "EnemiesConfig/Thief": one block per version, no path list.

#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/thief/ThiefMkConfiguration.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace game {

class ThiefConfiguration : public EnemyConfiguration {
public:
    /// Each may be missing from the file (none).
    std::shared_ptr<ThiefMkConfiguration> Mk1{};
    std::shared_ptr<ThiefMkConfiguration> Mk2{};
    std::shared_ptr<ThiefMkConfiguration> Mk3{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
