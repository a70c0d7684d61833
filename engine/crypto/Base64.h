#pragma once
// Base64 with the standard alphabet and "=" padding, on one line (no line breaks are written or read).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    /// Throws CryptoError saying what is wrong: a length that is no multiple of 4, padding before the end,
    /// data after the padding, or a character outside the alphabet (white space included).
    static std::vector<uint8_t> Decode(std::string_view text);
};

} // namespace engine
