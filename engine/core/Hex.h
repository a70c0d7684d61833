#pragma once
// Hexadecimal digits, shared by the colour parser and the cipher settings.

namespace engine {

class Hex {
public:
    /// The value of one hex digit (either case), or -1 for any other character.
    static constexpr int Digit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

} // namespace engine
