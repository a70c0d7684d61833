/*
 * Turns numbers into log text through std::to_chars, handling values without digits before the
 * shared conversion.
 */
#include "services/research/LogNumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace game {

namespace {
// std::to_chars ignores every locale.
std::string Shortest(float value) {
    // 64 characters hold any float's shortest form, so the error code is not checked. No
    // terminator is written; result.ptr marks the end.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
} // namespace

std::string LogNumberText::JsonFloat(float value) {
    if (!std::isfinite(value))
        return "null";
    return Shortest(value);
}

std::string LogNumberText::Float(float value, char decimalSeparator) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    std::string text = Shortest(value);
    // With ',' as separator, 12.5 becomes "12,5".
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

std::string LogNumberText::Int(int value) {
    // The longest int, -2147483648, takes 11 characters.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace game
