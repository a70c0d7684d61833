#pragma once
// One desolderer version's block of "EnemiesConfig/Desolderer": its speed and its shield. The
// shield has as many layers as the block's version.

#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/common/EnemyShieldConfiguration.h"

namespace game {

class DesoldererMkConfiguration : public AbstractMkConfiguration {
public:
    /// World units per second along the path.
    float Speed = 0.0f;
    EnemyShieldConfiguration Shield{};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
