#pragma once
// One sniffer version's block of "EnemiesConfig/Sniffer".

#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/sniffer/SnifferSpeedConfiguration.h"

namespace game {

class SnifferMkConfiguration : public AbstractMkConfiguration {
public:
    SnifferSpeedConfiguration Speed{};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
