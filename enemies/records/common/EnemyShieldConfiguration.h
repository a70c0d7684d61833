#pragma once
// A shield's settings in a kind file.

#include "rhythm/sfx/SoundEffect.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace game {

class EnemyShieldConfiguration {
public:
    /// Music effects listed with the shield ("SoundEffects", the member name); nothing reads them.
    std::vector<game::SoundEffect> SoundEffects{};
    /// The shield regenerates after being broken.
    bool IsFixable = false;
    /// Beats of regeneration.
    int BeatsNeededToFix = 0;

    void FromJson(const nlohmann::json& json);
};

} // namespace game
