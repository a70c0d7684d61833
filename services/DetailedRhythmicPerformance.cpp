/*
 * Joins the JSON by hand with a fixed key order and no spaces, leaving the text of each number to
 * LogNumberText.
 */
#include "services/DetailedRhythmicPerformance.h"

#include "services/research/LogNumberText.h"

namespace game {

std::string DetailedRhythmicPerformance::ToJson() const {
    return "{\"performance\":" + LogNumberText::Int(PerformanceScore) +
           ",\"vectorLength\":" + LogNumberText::JsonFloat(VectorLength) +
           ",\"vectorDirection\":" + LogNumberText::JsonFloat(VectorDirection) + "}";
}

} // namespace game
