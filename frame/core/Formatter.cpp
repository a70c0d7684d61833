/*
 * Builds display text from numbers by plain arithmetic, without using the locale. The time forms
 * differ in whether they truncate or round, so they are not interchangeable.
 */
#include "frame/core/Formatter.h"

#include "frame/core/MathsUtils.h"

#include <cmath>
#include <cstdlib>

namespace game {

std::string Formatter::FormatScore(int score) {
    // Widened first, because the magnitude of the lowest int does not fit in an int.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(score)));
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in when the digits left are a multiple of three: for 1234567, before
        // indexes 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ' ';
        out += digits[i];
    }
    return score < 0 ? "-" + out : out;
}

std::string Formatter::FormatTime(float time) {
    int minutes = static_cast<int>(time / 60.0f);
    int seconds = static_cast<int>(std::fmod(time, 60.0f));
    return std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

std::string Formatter::FormatSeconds(float time) {
    // Rounding comes before the modulo, so 59.6 becomes 60 and prints "0".
    return std::to_string(MathsUtils::RoundToEven(time) % 60);
}

std::string Formatter::FormatMilliseconds(float time) {
    return std::to_string(static_cast<int>((time - std::floor(time)) * 100.0f));
}

std::string Formatter::FormatSecondsOrMilliseconds(float time) {
    return time < 1.0f ? FormatMilliseconds(time) : FormatSeconds(time);
}

std::string Formatter::FormatMillisecondsForLisibility(float time) {
    return std::to_string(MathsUtils::RoundToEven(time * 1000.0f));
}

} // namespace game
