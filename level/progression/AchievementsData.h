#pragma once
// The one-shot flags a won level raises for the map (data asset "AchievementsData"): the rating
// popup and the hard-mode announcement. Every win rewrites all four; the map reads and clears them.

#include "engine/assets/DataAssets.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class AchievementsData : public engine::DataAsset {
public:
    static constexpr const char* NAME = "AchievementsData";

    /// Level 4, stage Medium, GOLD won, and that stage was not completed before.
    bool HasJustWonGoldForLevel4AtFirstAttempt = false;
    /// Level 13, stage Medium, completed for the first time.
    bool HasJustFinishedLevel13ForFirstTime = false;
    /// The win brought GOLD or SILVER.
    bool HasJustWonGoldOrSilver = false;
    /// The win made the medals reach the need of the next loop's level 1.
    bool HasJustUnlockedHardMode = false;

    void FromJson(const nlohmann::json& json) override;
};

} // namespace game
