#pragma once
// Small text helpers.

#include <string>

namespace game {

class StringUtils {
public:
    /// The first character upper-cased, the rest unchanged; an empty text is returned as it is.
    static std::string ToCamelCase(const std::string& text);
};

} // namespace game
