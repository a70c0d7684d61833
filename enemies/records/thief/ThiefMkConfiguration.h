#pragma once
// One thief version's block of "EnemiesConfig/Thief".

#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/thief/ThiefSpeedConfiguration.h"

namespace game {

class ThiefMkConfiguration : public AbstractMkConfiguration {
public:
    /// Taps needed to kill.
    int LifePoints = 0;
    ThiefSpeedConfiguration Speed{};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
