/*
 * Finds the decimal separator from an override, else from the named locale of the first variable
 * that is set, else '.'.
 */
#include "engine/platform/DeviceNumberFormat.h"

#include <cstdlib>
#include <locale>
#include <stdexcept>

namespace engine {

namespace {
std::optional<char>& Override() {
    static std::optional<char> separator;
    return separator;
}
} // namespace

std::optional<char> DeviceNumberFormat::SeparatorOfLocale(const std::string& name) {
    try {
        // The constructor throws runtime_error for a name the system does not know.
        const std::locale locale(name.c_str());
        return std::use_facet<std::numpunct<char>>(locale).decimal_point();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

char DeviceNumberFormat::DecimalSeparator() {
    if (Override())
        return *Override();
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        // The first set variable decides, even when its locale is not installed; later ones are
        // not tried.
        return SeparatorOfLocale(value).value_or('.');
    }
    return '.';
}

void DeviceNumberFormat::SetOverride(std::optional<char> separator) {
    Override() = separator;
}

} // namespace engine
