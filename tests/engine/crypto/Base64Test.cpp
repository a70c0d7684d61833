/*
 * Checks Base64 in both directions on short texts and on the full byte range, then the exact
 * message of the CryptoError for malformed text. Encoding works on bytes, so Bytes first turns a
 * case's plain text into a vector. Decoding is strict: a wrong length, misplaced padding or a
 * foreign character raises the error instead of being skipped.
 */
#include "engine/crypto/Base64.h"

#include "engine/crypto/CryptoError.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectorsOnOneLine) {
    struct Case {
        std::string_view plain, encoded;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded) << c.plain;
        EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain)) << c.encoded;
    }
    // The 256 bytes encode to 344 characters, long enough to expose wrapping at the usual 64 or 76
    // columns.
    std::vector<uint8_t> all(256);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i);
    std::string long_ = Base64::Encode(all);
    EXPECT_EQ(long_.find('\n'), std::string::npos) << "no line breaks, however long";
    EXPECT_NE(long_.find('+'), std::string::npos);
    EXPECT_NE(long_.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(long_), all);
}

TEST(Base64Test, MalformedTextSaysWhatIsWrong) {
    struct Case {
        std::string_view text, why;
    };
    // "Zm9\n" has four characters, so it passes the length check and fails on the newline itself.
    // Padding is accepted only at the end of the last group.
    const Case cases[] = {
        {"abc", "its length is not a multiple of 4"}, {"ab=c", "data after the padding"},
        {"Zg==Zg==", "padding before the end"},       {"Zm9vYg=a", "data after the padding"},
        {"Zm9-", "a character outside the alphabet"}, {"Zm9\n", "a character outside the alphabet"},
    };
    for (const Case& c : cases) {
        try {
            Base64::Decode(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const CryptoError& e) {
            EXPECT_EQ(std::string(e.what()), c.why) << c.text;
        }
    }
}

} // namespace
} // namespace engine
