#pragma once
// The scoring table of the narrative tutorials: "NarrativeTutorials/ScoringSystem", read at the first use of
// the run.

#include "rhythm/scoring/AbstractScoringSystemHelper.h"

namespace game {

class TutorialScoringSystemHelper : public AbstractScoringSystemHelper {
public:
    static constexpr const char* SCORING_SYSTEM_FOLDER = "NarrativeTutorials/";

    /// Builds the helper at its first use; a missing or broken table raises LoadException (and the
    /// next use tries again).
    static TutorialScoringSystemHelper& Instance();

    TutorialScoringSystemHelper();

    std::string GetScoringSystemFolderName() const override { return SCORING_SYSTEM_FOLDER; }
};

} // namespace game
