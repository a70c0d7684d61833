/*
 * Formats instants with its own calendar arithmetic instead of the C library's. GetTimestamp
 * obtains the offset from LocalUtcOffsetMinutes, the one place that consults the machine's zone,
 * and hands it to FormatTimestamp, which shifts the instant and splits it into days and time of
 * day.
 */
#include "frame/core/DateTimeUtils.h"

#include <cstdlib>
#include <ctime>
#include <fmt/format.h>

namespace game {

namespace {
// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long z, int& year, unsigned& month, unsigned& day) {
    // Counts from 0000-03-01 instead, so that a leap day falls at the end of its year.
    z += 719468;
    // An era is 400 years, or 146097 days. The adjustment makes the division round down for
    // negative days too.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 0 of 1970 reaches here with doy 306, giving mp 10, day 1
    // and month 1; January and February then add one to the year, 1969 to 1970.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}
} // namespace

std::string DateTimeUtils::FormatTimestamp(std::chrono::system_clock::time_point when, int utcOffsetMinutes) {
    using namespace std::chrono;
    // Ticks of 100 ns, as the format's ten-thousandths are cut from them.
    const long long ticks =
        duration_cast<duration<long long, std::ratio<1, 10000000>>>(when.time_since_epoch()).count() +
        static_cast<long long>(utcOffsetMinutes) * 60LL * 10000000LL;
    const long long perDay = 86400LL * 10000000LL;
    long long days = ticks / perDay;
    long long rest = ticks % perDay;
    // Division truncates towards zero, so instants before 1970 leave a negative rest. One tick
    // before the epoch becomes day -1 with the last tick of that day.
    if (rest < 0) {
        rest += perDay;
        --days;
    }
    int year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    const long long seconds = rest / 10000000LL;
    const long long tenThousandths = (rest % 10000000LL) / 1000LL;
    // The sign is printed separately, so -90 gives "-01:30".
    const int offset = std::abs(utcOffsetMinutes);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:04}{}{:02}:{:02}", year, month, day,
                       seconds / 3600, (seconds / 60) % 60, seconds % 60, tenThousandths,
                       utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

int DateTimeUtils::LocalUtcOffsetMinutes(std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

std::string DateTimeUtils::GetTimestamp(std::chrono::system_clock::time_point when) {
    return FormatTimestamp(when, LocalUtcOffsetMinutes(when));
}

std::string DateTimeUtils::GetTimestamp() {
    return GetTimestamp(std::chrono::system_clock::now());
}

} // namespace game
