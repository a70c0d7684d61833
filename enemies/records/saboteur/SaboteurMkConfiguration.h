#pragma once
// One saboteur version's block ("mk0" to "mk5") of a difficulty's saboteur file.

#include "enemies/records/common/AbstractMkConfiguration.h"
#include "enemies/records/common/EnemyShieldConfiguration.h"
#include "enemies/records/saboteur/CalledEnemy.h"
#include "enemies/records/saboteur/SaboteurSpeedConfiguration.h"
#include "enemies/records/saboteur/WeakPointType.h"
#include "rhythm/sfx/SoundEffect.h"

#include <optional>
#include <vector>

namespace game {

class SaboteurMkConfiguration : public AbstractMkConfiguration {
public:
    /// Damage it takes before its defeat; also the weak point's colour steps.
    int LifePoints = 0;
    SaboteurSpeedConfiguration Speed{};
    /// Absent lists are none; present ones may be empty.
    std::optional<std::vector<CalledEnemy>> CalledEnemies{};
    std::optional<std::vector<SoundEffect>> SoundEffects{};
    std::optional<std::vector<WeakPointType>> WeakPoints{};
    /// The Mk3's shield.
    EnemyShieldConfiguration Shield{};

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
