/*
 * Converts between UTF-8 bytes and code points. Length and Offset step through a text with Decode
 * alone, so both count a malformed byte as one character, just as a caller's own Decode loop
 * would.
 */
#include "engine/ui/Utf8.h"

namespace engine {

char32_t Utf8::Decode(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest code point that needs this many bytes; anything lower is an overlong form, such as
    // C0 80 for 0.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    // The last byte needed is at i + extra; a sequence cut off by the end gives up its lead byte
    // alone.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read afresh as a
            // possible lead.
            ++i;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233 (U+00E9).
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return REPLACEMENT;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top four bits, then six and six.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n)
        Decode(text, i);
    return n;
}

size_t Utf8::Offset(std::string_view text, size_t index) {
    size_t i = 0;
    for (size_t n = 0; n < index && i < text.size(); ++n)
        Decode(text, i);
    return i;
}

} // namespace engine
