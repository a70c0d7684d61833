/*
 * Loads a scoring table, rejects one that breaks its rules, and looks up the row for a score. A
 * derived constructor calls LoadScoringSystem, which reads the folder's file and passes it to
 * CheckScoringSystem. The lookup does no checking of its own: it relies on the table having rows
 * and on their minimums rising.
 */
#include "rhythm/scoring/AbstractScoringSystemHelper.h"

#include "frame/core/LoadException.h"
#include "frame/records/JsonResourceLoader.h"

#include <fmt/format.h>

namespace game {

// The table is not read here, because the folder name is still a pure virtual function while the
// base is being built.
AbstractScoringSystemHelper::AbstractScoringSystemHelper()
    : jsonResourceLoader(JsonResourceLoader::Instance()) {}

void AbstractScoringSystemHelper::LoadScoringSystem() {
    const std::string folder = GetScoringSystemFolderName();
    ScoringSystem = jsonResourceLoader.GetConfig<game::ScoringSystem>(folder, SCORING_SYSTEM_FILE);
    // A throw here leaves the derived constructor, so no helper is left holding a rejected table.
    CheckScoringSystem(ScoringSystem, folder + SCORING_SYSTEM_FILE);
}

void AbstractScoringSystemHelper::CheckScoringSystem(const game::ScoringSystem& table,
                                                     const std::string& resource) {
    const auto& rows = table.PerformancesThresholds;
    if (rows.empty())
        throw LoadException(resource + ": \"performancesThresholds\" must hold at least one row");
    // A first row above 0 would leave the lowest scores without a row.
    if (rows.front().rhythmicPerformanceMinimumScore > 0)
        throw LoadException(
            fmt::format("{}: \"performancesThresholds[0].rhythmicPerformanceMinimumScore\" is {}; "
                        "the first row must start at 0 or below",
                        resource, rows.front().rhythmicPerformanceMinimumScore));
    // Minimums 0, 40, 40 fail at index 2, since equal neighbours count as not rising.
    for (size_t i = 1; i < rows.size(); ++i) {
        const int previous = rows[i - 1].rhythmicPerformanceMinimumScore;
        const int minimum = rows[i].rhythmicPerformanceMinimumScore;
        // A row that does not rise above the one before it could never be chosen.
        if (minimum <= previous)
            throw LoadException(
                fmt::format("{}: \"performancesThresholds[{}].rhythmicPerformanceMinimumScore\" is {}, "
                            "not above the row before it ({}); rows must rise in order",
                            resource, i, minimum, previous));
    }
    // Testing the last row is enough, as the loop has shown it to be the highest.
    if (rows.back().rhythmicPerformanceMinimumScore > 100)
        throw LoadException(
            fmt::format("{}: \"performancesThresholds[{}].rhythmicPerformanceMinimumScore\" is {}; "
                        "scores end at 100",
                        resource, rows.size() - 1, rows.back().rhythmicPerformanceMinimumScore));
    const ComboMultiplierConfiguration& combo = table.ComboMultiplier;
    // The level score divides the combo by it on leaving fever mode.
    if (combo.FeverModeMultiplier < 1)
        throw LoadException(
            fmt::format("{}: \"comboMultiplier.feverModeMultiplier\" is {}; it must be at least 1", resource,
                        combo.FeverModeMultiplier));
    if (combo.Min > combo.Max)
        throw LoadException(
            fmt::format("{}: \"comboMultiplier.min\" ({}) is above \"comboMultiplier.max\" ({})", resource,
                        combo.Min, combo.Max));
}

const PerformanceThreshold&
AbstractScoringSystemHelper::GetPerformanceThreshold(int periodRhythmicPerformanceScore) const {
    const auto& rows = ScoringSystem.PerformancesThresholds;
    // Finds the first row that starts above the score and steps back one. With minimums 0, 40 and
    // 70, a score of 55 stops at 70 and returns the row of 40; a score of exactly 40 gets that row
    // too.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].rhythmicPerformanceMinimumScore > periodRhythmicPerformanceScore)
            return rows[i == 0 ? 0 : i - 1];
    }
    // No row starts above the score, so the top row applies; back() needs the non-empty table that
    // the check ensures.
    return rows.back();
}

} // namespace game
