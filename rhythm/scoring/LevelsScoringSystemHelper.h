#pragma once
// The scoring table of the levels: "Levels/ScoringSystem", read at the first use of the run.

#include "rhythm/scoring/AbstractScoringSystemHelper.h"

namespace game {

class LevelsScoringSystemHelper : public AbstractScoringSystemHelper {
public:
    static constexpr const char* SCORING_SYSTEM_FOLDER = "Levels/";

    /// Builds the helper at its first use; a missing or broken table raises LoadException (and the
    /// next use tries again).
    static LevelsScoringSystemHelper& Instance();

    LevelsScoringSystemHelper();

    std::string GetScoringSystemFolderName() const override { return SCORING_SYSTEM_FOLDER; }
};

} // namespace game
