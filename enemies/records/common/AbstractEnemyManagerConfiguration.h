#pragma once
// Base of the seven kinds' manager settings: their quantity on screen. No behaviour reads them.

#include "enemies/records/common/EnemyQuantityConfiguration.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class AbstractEnemyManagerConfiguration {
public:
    virtual ~AbstractEnemyManagerConfiguration() = default;

    /// One at first and one at most unless the record says otherwise.
    EnemyQuantityConfiguration EnemyQuantity;

    /// Reads "quantity".
    void FromJson(const nlohmann::json& json);

protected:
    AbstractEnemyManagerConfiguration() = default;
    explicit AbstractEnemyManagerConfiguration(EnemyQuantityConfiguration quantity)
        : EnemyQuantity(quantity) {}
};

} // namespace game
