#pragma once
// One sniffer version's block of "EnemiesConfig/Sniffer".

#include "enemies/records/AbstractMkConfiguration.h"
#include "enemies/records/SnifferSpeedConfiguration.h"

namespace game {

class SnifferMkConfiguration : public AbstractMkConfiguration {
public:
    SnifferSpeedConfiguration Speed{};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
