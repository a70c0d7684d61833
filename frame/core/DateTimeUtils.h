#pragma once
// Timestamps of the research log: local date and time with ten-thousandths of a second and the
// offset from UTC, for example 2021-03-04T17:05:09.1234+01:00.

#include <chrono>
#include <string>

namespace game {

class DateTimeUtils {
public:
    static constexpr const char* TIMESTAMP_FORMAT = "yyyy-MM-dd'T'HH:mm:ss.ffffzzz";

    /// Now, in local time.
    static std::string GetTimestamp();
    /// The given instant in local time.
    static std::string GetTimestamp(std::chrono::system_clock::time_point when);
    /// The given instant at a fixed offset from UTC (minutes east), independent of the machine's zone.
    static std::string FormatTimestamp(std::chrono::system_clock::time_point when, int utcOffsetMinutes);
    /// The machine's offset from UTC at that instant, in minutes east (summer time included).
    static int LocalUtcOffsetMinutes(std::chrono::system_clock::time_point when);
};

} // namespace game
