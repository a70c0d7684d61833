/*
 * Reads hex colours two digits at a time, refusing any other length or digit.
 */
#include "engine/core/Color.h"

#include "engine/core/Hex.h"

namespace engine {

std::optional<Color> Color::TryFromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // Alpha keeps this 1 when only six digits are given.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = Hex::Digit(hex[2 * i]);
        int lo = Hex::Digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

Color Color::FromHex(std::string_view hex) {
    return TryFromHex(hex).value_or(White());
}

} // namespace engine
