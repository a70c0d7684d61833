/*
 * Converts bytes to Base64 text and back through OpenSSL's block functions. Encoding sizes the
 * string first and trims it to the count returned; decoding checks the text itself, lets OpenSSL
 * convert it, then cuts the padding bytes off the end.
 */
#include "engine/crypto/Base64.h"

#include "engine/crypto/CryptoError.h"

#include <openssl/evp.h>

namespace engine {

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    // A partial group of three rounds up: 4 bytes give 4 * (6 / 3) = 8 characters. The NUL that
    // EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw CryptoError("its length is not a multiple of 4");
    // EVP_DecodeBlock skips some characters and counts padding as data: check the text first.
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '=') {
            // In 8 characters, '=' at i = 5 throws (7 < 8) and at i = 6 passes.
            if (i + 2 < text.size())
                throw CryptoError("padding before the end");
            ++padding;
            continue;
        }
        if (padding > 0)
            throw CryptoError("data after the padding");
        const bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '+' || c == '/';
        if (!inAlphabet)
            throw CryptoError("a character outside the alphabet");
    }
    std::vector<uint8_t> out(text.size() / 4 * 3);
    if (text.empty())
        return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0)
        throw CryptoError("the decoder rejected it");
    // "QQ==" decodes to 3 bytes; minus 2 for padding, 1 is left.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

} // namespace engine
