/*
 * Works out the language code from an override or, failing that, from the first locale variable
 * that yields one. The override is static state shared by the whole process.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> code;
    return code;
}
} // namespace

// Keeps the leading letters of the first entry: "fr_FR.UTF-8" stops at "_" and gives "fr".
std::string DeviceLanguage::FromLocaleText(const std::string& locale) {
    std::string first = locale.substr(0, locale.find(':'));
    std::string code;
    for (char c : first) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix")
        return {};
    return code.size() >= 2 && code.size() <= 3 ? code : std::string();
}

std::string DeviceLanguage::IsoCode() {
    if (Override())
        return *Override();
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        // A value without a usable code does not end the search: LANGUAGE "C" with LANG "de_DE"
        // gives "de".
        std::string code = FromLocaleText(value);
        if (!code.empty())
            return code;
    }
    return {};
}

void DeviceLanguage::SetOverride(std::optional<std::string> isoCode) {
    Override() = std::move(isoCode);
}

} // namespace engine
