/*
 * Checks AES-256-CBC enciphering against fixed outputs, then that one cipher object carries
 * nothing over between calls or after a failed one. The helpers build a counting key and vector
 * and turn text or hex into the byte vectors the cipher takes. Encipher and Decipher are handed
 * key and vector with the call, and bad input to Decipher surfaces as CryptoError.
 */
#include "engine/crypto/AesCbcCipher.h"

#include "engine/core/Hex.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Key 00 01 .. 1f and vector 00 01 .. 0f.
AesCbcCipher::Key CountingKey() {
    AesCbcCipher::Key key;
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(i);
    return key;
}

AesCbcCipher::Vector CountingVector() {
    AesCbcCipher::Vector vector;
    for (size_t i = 0; i < vector.size(); ++i)
        vector[i] = static_cast<uint8_t>(i);
    return vector;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> FromHexText(std::string_view hex) {
    std::vector<uint8_t> out;
    // Two digits make a byte, so "e2" gives 14 * 16 + 2 = 226. Testing i + 1 rather than size() -
    // 1 keeps empty text from wrapping the unsigned count; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(Hex::Digit(hex[i]) * 16 + Hex::Digit(hex[i + 1])));
    return out;
}

// Each output as `openssl enc -aes-256-cbc -K 0001..1f -iv 0001..0f` writes it.
TEST(AesCbcCipherTest, KnownAnswersOfTheCommandLineTool) {
    struct Case {
        std::string_view plain;
        std::vector<uint8_t> cipher;
    };
    // Padding is added even to whole blocks: empty text becomes 16 bytes, 16 characters become 32,
    // and 43 become 48.
    const Case cases[] = {
        {"", Base64::Decode("6cPvirI0U+bwdJzWNueojg==")},
        {"0123456789abcdef", FromHexText("e23fc0b91c7bd64425c559736e9b0c58485ec1d6a71e615932325d6506ec3700")},
        {"The quick brown fox jumps over the lazy dog",
         Base64::Decode("SEb4OqIR4jmqYqIfUn8Inundvq0w7hXU55tgemIbl74DiwbSiSPJS8osYN82dhFG")},
    };
    AesCbcCipher cipher;
    for (const Case& c : cases) {
        EXPECT_EQ(cipher.Encipher(CountingKey(), CountingVector(), Bytes(c.plain)), c.cipher) << c.plain;
        EXPECT_EQ(cipher.Decipher(CountingKey(), CountingVector(), c.cipher), Bytes(c.plain)) << c.plain;
    }
}

TEST(AesCbcCipherTest, EveryCallStartsFromTheVectorItIsGiven) {
    AesCbcCipher cipher;
    const std::vector<uint8_t> text = Bytes("{\"totalPlayedTime\":3.0}");
    std::vector<uint8_t> first = cipher.Encipher(CountingKey(), CountingVector(), text);
    // Another vector and text in between would show up in the next result if chaining state
    // survived the call.
    cipher.Encipher(CountingKey(), AesCbcCipher::Vector{}, Bytes("something else"));
    EXPECT_EQ(cipher.Encipher(CountingKey(), CountingVector(), text), first);
    EXPECT_NE(cipher.Encipher(CountingKey(), AesCbcCipher::Vector{}, text), first);
}

TEST(AesCbcCipherTest, RejectedCiphertextsRaiseCryptoError) {
    AesCbcCipher cipher;
    // A wrong key leaves the padding invalid; so does a block of zeros; 3 bytes are no whole block.
    AesCbcCipher::Key otherKey{};
    otherKey[0] = 1;
    // Keep these inputs fixed: a wrong key can yield valid padding by chance, for about one key in
    // 256.
    std::vector<uint8_t> underOtherKey = cipher.Encipher(otherKey, CountingVector(), Bytes("{\"a\":1}"));
    for (const std::vector<uint8_t>& bad :
         {underOtherKey, std::vector<uint8_t>(16, 0), std::vector<uint8_t>(3, 0)})
        EXPECT_THROW(cipher.Decipher(CountingKey(), CountingVector(), bad), CryptoError) << bad.size();
    // The cipher is still usable after a failure.
    EXPECT_EQ(cipher.Decipher(otherKey, CountingVector(), underOtherKey), Bytes("{\"a\":1}"));
}

} // namespace
} // namespace engine
