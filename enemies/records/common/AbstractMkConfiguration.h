#pragma once
// Base of a kind file's per-version block ("mk1", "mk2", ...).

#include "enemies/records/common/EnemyDamageConfiguration.h"

#include <nlohmann/json.hpp>

namespace game {

class AbstractMkConfiguration {
public:
    virtual ~AbstractMkConfiguration() = default;

    EnemyDamageConfiguration Damages{};
    /// 0 to 5: chooses the object template and the session label "Mk" + number.
    int Version = 0;

    virtual void FromJson(const nlohmann::json& json);
};

} // namespace game
