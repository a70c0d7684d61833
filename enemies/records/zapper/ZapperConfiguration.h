#pragma once
// "EnemiesConfig/Zapper": one block per version, no path list.

#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/zapper/ZapperMkConfiguration.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace game {

class ZapperConfiguration : public EnemyConfiguration {
public:
    /// Each may be missing from the file (none).
    std::shared_ptr<ZapperMkConfiguration> Mk1{};
    std::shared_ptr<ZapperMkConfiguration> Mk2{};
    std::shared_ptr<ZapperMkConfiguration> Mk3{};

    void FromJson(const nlohmann::json& json);
};

} // namespace game
