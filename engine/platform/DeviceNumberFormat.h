#pragma once
// The decimal separator of the device's regional number format. On a desktop it is the one of the
// user's locale (the LC_ALL, LC_NUMERIC and LANG variables), '.' when that locale is not installed;
// a phone build reads the system's format. It never follows the process's own locale, which a
// library may have changed. Tests set it.

#include <optional>
#include <string>

namespace engine {

class DeviceNumberFormat {
public:
    static char DecimalSeparator();
    /// Replaces the device's answer (none restores it).
    static void SetOverride(std::optional<char> separator);
    /// The separator of a named locale, or none when the machine lacks it.
    static std::optional<char> SeparatorOfLocale(const std::string& name);
};

} // namespace engine
