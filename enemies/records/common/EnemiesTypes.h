#pragma once
// The manager settings of each enemy kind, by the kind's key; a kind not listed has none.

#include "enemies/records/desolderer/DesoldererManagerConfiguration.h"
#include "enemies/records/dummy/DummyManagerConfiguration.h"
#include "enemies/records/horlobomb/HorlobombManagerConfiguration.h"
#include "enemies/records/saboteur/SaboteurManagerConfiguration.h"
#include "enemies/records/sniffer/SnifferManagerConfiguration.h"
#include "enemies/records/thief/ThiefManagerConfiguration.h"
#include "enemies/records/zapper/ZapperManagerConfiguration.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace game {

class EnemiesTypes {
public:
    std::optional<game::HorlobombManagerConfiguration> HorlobombManagerConfiguration;
    std::optional<game::SnifferManagerConfiguration> SnifferManagerConfiguration;
    std::optional<game::DummyManagerConfiguration> DummyManagerConfiguration;
    std::optional<game::SaboteurManagerConfiguration> SaboteurManagerConfiguration;
    std::optional<game::DesoldererManagerConfiguration> DesoldererManagerConfiguration;
    std::optional<game::ThiefManagerConfiguration> ThiefManagerConfiguration;
    std::optional<game::ZapperManagerConfiguration> ZapperManagerConfiguration;

    /// Reads "horlobomb", "sniffer", "dummy", "saboteur", "desolderer", "thief" and "zapper"; each
    /// present kind is built on its "quantity" (one and one when that is missing).
    void FromJson(const nlohmann::json& json);
};

} // namespace game
