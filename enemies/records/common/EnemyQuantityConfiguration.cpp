/*
 * Reads how many enemies of a kind may be present at first and at most, then checks the two
 * numbers together.
 */
#include "enemies/records/common/EnemyQuantityConfiguration.h"

#include "frame/records/JsonReader.h"

#include <string>

namespace game {

namespace {
constexpr const char* INITIAL_KEY = "initialSimultaneousAllowedNumber";
constexpr const char* MAX_KEY = "maxSimultaneousAllowedNumber";
} // namespace

void EnemyQuantityConfiguration::FromJson(const nlohmann::json& json) {
    JsonReader::Read(json, INITIAL_KEY, InitialSimultaneousNumberAllowed);
    JsonReader::Read(json, MAX_KEY, MaxSimultaneousAllowedNumber);
    if (InitialSimultaneousNumberAllowed < 1)
        throw JsonReader::FieldError(INITIAL_KEY, "at least 1 enemy, not " +
                                                      std::to_string(InitialSimultaneousNumberAllowed));
    // Runs on the defaults too: a file giving only an initial number of 2 fails, as the maximum
    // stays 1. Since the initial number is at least 1 by now, this also keeps the maximum at 1 or
    // more.
    if (MaxSimultaneousAllowedNumber < InitialSimultaneousNumberAllowed)
        throw JsonReader::FieldError(MAX_KEY, std::to_string(MaxSimultaneousAllowedNumber) +
                                                  " is below the initial number " +
                                                  std::to_string(InitialSimultaneousNumberAllowed));
}

} // namespace game
