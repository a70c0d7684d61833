/*
 * Assembles the JSON by hand in a fixed key order, with locale-independent numbers; an unfinished
 * trial's default time is written as -1.
 */
#include "services/research/LevelSummary.h"

#include "services/research/LogNumberText.h"

namespace game {

std::string LevelSummary::ToJson() const {
    return "{\"cumulativeRhythmicPerformance\":" + LogNumberText::Int(CumulativeRhythmicPerformance) +
           ",\"floorsBuilt\":" + LogNumberText::Int(FloorsBuilt) +
           ",\"completionTime\":" + LogNumberText::JsonFloat(CompletionTime) +
           ",\"success\":" + (Success ? "true" : "false") + "}";
}

} // namespace game
