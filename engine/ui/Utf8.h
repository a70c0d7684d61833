#pragma once
// UTF-8 walking for the interface's texts, which count, hide and edit characters (code points),
// not bytes. Malformed bytes read as U+FFFD one byte at a time, so no input can stall a walk.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    /// The code point starting at byte `i`; moves `i` past it. `i` must be below text.size().
    static char32_t Decode(std::string_view text, size_t& i);
    /// Appends the code point's bytes (a surrogate or a value past U+10FFFF appends U+FFFD).
    static void Append(std::string& out, char32_t codepoint);
    /// Code points in the text.
    static size_t Length(std::string_view text);
    /// Byte offset of the code point at `index`; text.size() for an index at or past the end.
    static size_t Offset(std::string_view text, size_t index);
};

} // namespace engine
