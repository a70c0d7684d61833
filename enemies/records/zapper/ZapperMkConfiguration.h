#pragma once
// One zapper version's block of "EnemiesConfig/Zapper".

#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/zapper/ZapperSpeedConfiguration.h"

namespace game {

class ZapperMkConfiguration : public AbstractMkConfiguration {
public:
    ZapperSpeedConfiguration Speed{};
    /// Swipes needed to kill.
    int LifePoints = 0;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
