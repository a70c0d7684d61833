#pragma once
// A difficulty's saboteur file ("EnemiesConfig/" + difficulty + "/Saboteur"): the path of each
// spawn point and one block per version, Mk0 to Mk5.

#include "enemies/records/common/EnemyConfiguration.h"
#include "enemies/records/common/EnemyPathConfiguration.h"
#include "enemies/records/saboteur/SaboteurMkConfiguration.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class SaboteurConfiguration : public EnemyConfiguration {
public:
    std::vector<EnemyPathConfiguration> Paths{};
    /// Each may be missing from the file (none).
    std::shared_ptr<SaboteurMkConfiguration> Mk0{};
    std::shared_ptr<SaboteurMkConfiguration> Mk1{};
    std::shared_ptr<SaboteurMkConfiguration> Mk2{};
    std::shared_ptr<SaboteurMkConfiguration> Mk3{};
    std::shared_ptr<SaboteurMkConfiguration> Mk4{};
    std::shared_ptr<SaboteurMkConfiguration> Mk5{};

    void FromJson(const nlohmann::json& json);
    /// The first entry whose spawn-point text contains the name, or null.
    const EnemyPathConfiguration* FindPath(const std::string& spawnPointName) const;
};

} // namespace game
