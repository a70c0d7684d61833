#pragma once
// Text forms of scores and times for the heads-up display, the panels and the countdowns.

#include <string>

namespace game {

class Formatter {
public:
    /// Digits in groups of three separated by one space: 1234567 gives "1 234 567".
    static std::string FormatScore(int score);
    /// Minutes and two-digit seconds, both truncated: 75.9 gives "1:15", 9.99 gives "0:09".
    static std::string FormatTime(float time);
    /// Seconds rounded to the nearest integer (halves to even), modulo 60.
    static std::string FormatSeconds(float time);
    /// Hundredths of the fraction, truncated, without leading zeros: 0.05 gives "5".
    static std::string FormatMilliseconds(float time);
    /// FormatMilliseconds below 1 s, else FormatSeconds.
    static std::string FormatSecondsOrMilliseconds(float time);
    /// Milliseconds rounded to the nearest integer (halves to even): 0.1234 gives "123".
    static std::string FormatMillisecondsForLisibility(float time);
};

} // namespace game
