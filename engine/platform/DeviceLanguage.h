#pragma once
// The language the device is set to, as a lower-case ISO 639-1 code ("en", "fr"), or empty when
// unknown. On a desktop it comes from the locale variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG);
// a phone build reads the system locale. Tests set it.

#include <optional>
#include <string>

namespace engine {

class DeviceLanguage {
public:
    static std::string IsoCode();
    /// Replaces the device's answer (none restores it).
    static void SetOverride(std::optional<std::string> isoCode);
    /// The code of a locale text such as "fr_FR.UTF-8" or "en:fr"; empty for "C", "POSIX" or nothing.
    static std::string FromLocaleText(const std::string& locale);
};

} // namespace engine
