#pragma once
// Base of the two scoring-table holders (levels and narrative tutorials): reads its folder's
// "ScoringSystem" once, checks it, and turns a rhythmic performance score into its table row.

#include "rhythm/scoring/PerformanceThreshold.h"
#include "rhythm/scoring/ScoringSystem.h"

#include <string>

namespace game {

class JsonResourceLoader;

class AbstractScoringSystemHelper {
public:
    static constexpr const char* SCORING_SYSTEM_FILE = "ScoringSystem";

    virtual ~AbstractScoringSystemHelper() = default;

    /// The table, read when the helper was built.
    game::ScoringSystem ScoringSystem;

    /// "Levels/" or "NarrativeTutorials/".
    virtual std::string GetScoringSystemFolderName() const = 0;

    /// The row of the score: the last row whose minimum does not exceed it (the first row for a
    /// score below every minimum).
    const PerformanceThreshold& GetPerformanceThreshold(int periodRhythmicPerformanceScore) const;

    /// Raises LoadException naming the resource and the broken rule unless the table has at least
    /// one row, its minimums rise strictly from at most 0 to at most 100, and its fever multiplier
    /// is at least 1 with the combo's minimum not above its maximum.
    static void CheckScoringSystem(const game::ScoringSystem& table, const std::string& resource);

protected:
    AbstractScoringSystemHelper();
    /// Reads and checks the table of GetScoringSystemFolderName(); called by each kind's constructor,
    /// once the kind (and so its folder) exists. A missing or broken table raises LoadException.
    void LoadScoringSystem();

    JsonResourceLoader& jsonResourceLoader;
};

} // namespace game
