#pragma once
// Number texts of the research log. The JSON payloads use the invariant form whatever the locale;
// the typed float lines use the device's decimal separator, as the researchers' tools expect.
// Floats are written in their shortest form that reads back as the same float.

#include <string>

namespace game {

class LogNumberText {
public:
    /// The shortest text that reads back as the same float, with '.' as the decimal point; "null"
    /// for a value JSON cannot hold (not a number, infinite).
    static std::string JsonFloat(float value);
    /// The shortest text with the given decimal separator; "NaN", "Infinity" or "-Infinity" for
    /// the values without digits.
    static std::string Float(float value, char decimalSeparator);
    /// Decimal digits, never grouped.
    static std::string Int(int value);
};

} // namespace game
