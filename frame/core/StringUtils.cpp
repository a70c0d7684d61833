/*
 * Returns a copy of a text with its first byte upper-cased.
 */
#include "frame/core/StringUtils.h"

#include <cctype>

namespace game {

std::string StringUtils::ToCamelCase(const std::string& text) {
    if (text.empty())
        return text;
    std::string out = text;
    // toupper is undefined for a negative char, hence the cast to unsigned first.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

} // namespace game
