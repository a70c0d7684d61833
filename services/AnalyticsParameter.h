/*
 * Keeps the spelling of the event parameter keys in one place. Each accessor builds a fresh object
 * with its own copy of the text, so no state is shared between calls and a caller may change the
 * Value it received without affecting later ones.
 */
#pragma once
// The name of an analytics event parameter, one accessor per parameter.

#include <string>

namespace game {

// The accessors give the fixed names, but the public constructor accepts other text as well and
// does not check it.
class AnalyticsParameter {
public:
    // Being explicit, it keeps a plain string from silently turning into a parameter name; the
    // by-value argument is moved, which spares a second copy.
    explicit AnalyticsParameter(std::string value) : Value(std::move(value)) {}
    std::string Value;

    static AnalyticsParameter Mandatory() { return AnalyticsParameter("Mandatory"); }
    static AnalyticsParameter TapsCount() { return AnalyticsParameter("TapsCount"); }
    static AnalyticsParameter Success() { return AnalyticsParameter("Success"); }
    static AnalyticsParameter Latency() { return AnalyticsParameter("Latency"); }
    static AnalyticsParameter Tutorial() { return AnalyticsParameter("Tutorial"); }
    static AnalyticsParameter PerformanceMark() { return AnalyticsParameter("PerformanceMark"); }
    static AnalyticsParameter EnemiesCount() { return AnalyticsParameter("EnemiesCount"); }
    static AnalyticsParameter HighestWonMedal() { return AnalyticsParameter("HighestWonMedal"); }
    static AnalyticsParameter LostConstructionPoints() {
        return AnalyticsParameter("LostConstructionPoints");
    }
    static AnalyticsParameter Duration() { return AnalyticsParameter("Duration"); }
    static AnalyticsParameter EnemyName() { return AnalyticsParameter("EnemyName"); }
    static AnalyticsParameter HeartsGiven() { return AnalyticsParameter("HeartsGiven"); }
    static AnalyticsParameter DontAskForRatingAgain() { return AnalyticsParameter("DontAskForRatingAgain"); }
    static AnalyticsParameter Difficulty() { return AnalyticsParameter("Difficulty"); }
    static AnalyticsParameter Level() { return AnalyticsParameter("Level"); }
};

} // namespace game
