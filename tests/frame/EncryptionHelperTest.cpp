/*
 * Pins down the ciphertext format and the errors of the progress encryption, and where its key and
 * vector come from. Cipher tests compare exact sizes, a known ciphertext and round trips, while
 * failure tests sort exceptions by type and kind. The settings tests first change environment
 * variables or the settings file path, then call Restart, and only then fetch
 * EncryptionHelper::Instance(), so that the helper starts from the new sources. A helper reference
 * taken before a Restart is not used after it.
 */
#include "frame/saves/EncryptionHelper.h"

#include "FrameTestFixture.h"
#include "frame/core/BuildSettings.h"
#include "frame/saves/DecryptionException.h"
#include "frame/saves/SettingsException.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using testing::FrameTest;

class EncryptionHelperTest : public FrameTest {};

TEST_F(EncryptionHelperTest, EmptyTextIsOneBlockOfPadding) {
    std::string cipher = EncryptionHelper::Instance().Encrypt(std::string());
    // Padding turns zero bytes into a full 16-byte block, and Base64 writes 16 bytes as six groups
    // of four characters, hence 24.
    EXPECT_EQ(cipher.size(), 24u);
    EXPECT_EQ(EncryptionHelper::FromBase64(cipher).size(), 16u);
    EXPECT_EQ(EncryptionHelper::Instance().Decrypt(cipher), "");
}

TEST_F(EncryptionHelperTest, KnownVectorOfTheTestKey) {
    // AES-256-CBC of the text "{}" under the test key and vector, as openssl computes it.
    EXPECT_EQ(EncryptionHelper::Instance().Encrypt(std::string("{}")), "ZjixVii6/fCKAtG3sgvfMw==");
}

TEST_F(EncryptionHelperTest, EveryCallStartsFromTheVector) {
    const std::string text = R"({"selectedGameLoopIndex":1,"totalPlayedTime":12.5,"name":"é"})";
    auto& helper = EncryptionHelper::Instance();
    std::string first = helper.Encrypt(text);
    helper.Encrypt(std::string("something else in between"));
    EXPECT_EQ(helper.Encrypt(text), first);
    EXPECT_EQ(first.find('\n'), std::string::npos) << "one line";
    Restart();
    EXPECT_EQ(EncryptionHelper::Instance().Decrypt(first + "\n"), text)
        << "a fresh run reads it, line end ignored";
}

TEST_F(EncryptionHelperTest, RawBytesRoundTrip) {
    std::vector<uint8_t> bytes(100);
    // 37 is odd, so the products modulo 256 give 100 different byte values, with zero and values
    // above 127 among them. The 100 bytes then need 12 of padding to fill seven blocks.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37);
    auto& helper = EncryptionHelper::Instance();
    std::vector<uint8_t> cipher = helper.Encrypt(bytes);
    EXPECT_EQ(cipher.size(), 112u);
    EXPECT_EQ(helper.Decrypt(cipher), bytes);
}

TEST_F(EncryptionHelperTest, FailuresAreSortedIntoFormatAndCipherErrors) {
    auto& helper = EncryptionHelper::Instance();
    // Turns each outcome into a word so that a case is a single comparison. An exception of an
    // unrelated type leaves the lambda and fails the test.
    auto kindOf = [&](const std::string& text) {
        try {
            helper.Decrypt(text);
        } catch (const DecryptionException& e) {
            return e.kind() == DecryptionException::Kind::Format ? std::string("format")
                                                                 : std::string("cipher");
        }
        return std::string("accepted");
    };
    EXPECT_EQ(kindOf("{\"a\":1}"), "format");
    // Three characters do not make a Base64 group of four. The next case has its padding sign
    // before a data character.
    EXPECT_EQ(kindOf("abc"), "format");
    EXPECT_EQ(kindOf("ab=c"), "format");
    EXPECT_EQ(kindOf("AAAAAAAAAAAAAAAAAAAAAA=="), "cipher") << "a block of zeros has no valid padding here";
    EXPECT_EQ(kindOf("AAAA"), "cipher") << "3 bytes are not a whole block";
    // Another key: the padding check fails.
    EncryptionHelper::Key otherKey{};
    otherKey[0] = 1;
    EncryptionHelper other(otherKey, EncryptionHelper::Vector{});
    // Key, vector and text are fixed, so the wrong-key result is the same on every run. With
    // random ones the padding could come out valid by chance.
    EXPECT_EQ(kindOf(other.Encrypt(std::string("{\"totalPlayedTime\":3.0}"))), "cipher");
}

TEST_F(EncryptionHelperTest, MissingOrMalformedSettingsNameTheSettingNeverTheValue) {
    SetEnv(EncryptionHelper::KEY_VARIABLE, std::nullopt);
    // Four digits where 32 are required: the vector is malformed while the key is missing, and one
    // message has to report both.
    SetEnv(EncryptionHelper::VECTOR_VARIABLE, "0011");
    // The path names a file this test does not create, so no settings file can supply what the
    // environment lacks.
    BuildSettings::SetSettingsFilePath((root / "none.json").string());
    Restart();
    auto& helper = EncryptionHelper::Instance();
    EXPECT_FALSE(helper.HasKey());
    try {
        helper.RequireKey();
        FAIL() << "no key, yet accepted";
    } catch (const SettingsException& e) {
        std::string message = e.what();
        EXPECT_NE(
            message.find("\"progressKey\" (or the environment variable HALLOWGRIT_PROGRESS_KEY) is missing"),
            std::string::npos)
            << message;
        EXPECT_NE(message.find("\"progressIv\""), std::string::npos) << message;
        EXPECT_NE(message.find("32 hex digits"), std::string::npos) << message;
        EXPECT_EQ(message.find("0011"), std::string::npos) << "the value is never shown";
    }
    EXPECT_THROW(helper.Encrypt(std::string("{}")), SettingsException);
    EXPECT_THROW(helper.Decrypt(std::string("ZjixVii6/fCKAtG3sgvfMw==")), SettingsException);
}

TEST_F(EncryptionHelperTest, TheSettingsFileIsReadAndTheEnvironmentWins) {
    // 64 hex digits make 32 key bytes of 0xaa, and 32 digits make 16 vector bytes of 0xbb, which
    // the hand-filled pair below repeats.
    const std::string fileKey = std::string(64, 'a');
    WriteFile(root / "settings.json",
              "{\"progressKey\": \"" + fileKey + "\", \"progressIv\": \"" + std::string(32, 'b') + "\"}");
    BuildSettings::SetSettingsFilePath((root / "settings.json").string());
    SetEnv(EncryptionHelper::KEY_VARIABLE, std::nullopt);
    SetEnv(EncryptionHelper::VECTOR_VARIABLE, std::nullopt);
    Restart();
    std::string fromFile = EncryptionHelper::Instance().Encrypt(std::string("{}"));
    EncryptionHelper::Key key;
    key.fill(0xaa);
    EncryptionHelper::Vector vector;
    vector.fill(0xbb);
    EXPECT_EQ(EncryptionHelper(key, vector).Encrypt(std::string("{}")), fromFile);

    // The file stays in place with its other pair, so getting the known ciphertext of the test key
    // shows that the environment took precedence.
    SetEnv(EncryptionHelper::KEY_VARIABLE, testing::TEST_KEY);
    SetEnv(EncryptionHelper::VECTOR_VARIABLE, testing::TEST_IV);
    Restart();
    EXPECT_EQ(EncryptionHelper::Instance().Encrypt(std::string("{}")), "ZjixVii6/fCKAtG3sgvfMw==");
}

TEST_F(EncryptionHelperTest, ABrokenSettingsFileIsReportedWithoutItsText) {
    const std::string secret = std::string(60, 'c');
    // The comma between the two members is left out, which makes the JSON invalid just after the
    // key text.
    WriteFile(root / "settings.json", "{\"progressKey\": \"" + secret + "\" \"progressIv\": 1}");
    BuildSettings::SetSettingsFilePath((root / "settings.json").string());
    SetEnv(EncryptionHelper::KEY_VARIABLE, std::nullopt);
    SetEnv(EncryptionHelper::VECTOR_VARIABLE, std::nullopt);
    Restart();
    try {
        EncryptionHelper::Instance().RequireKey();
        FAIL();
    } catch (const SettingsException& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("does not parse (at byte"), std::string::npos) << message;
        // The key text is one repeated letter, so searching for ten of them also finds a shortened
        // quotation of it.
        EXPECT_EQ(message.find(secret.substr(0, 10)), std::string::npos) << message;
    }
}

TEST_F(EncryptionHelperTest, TheShippedSettingsHoldAUsablePair) {
    SetEnv(EncryptionHelper::KEY_VARIABLE, std::nullopt);
    SetEnv(EncryptionHelper::VECTOR_VARIABLE, std::nullopt);
    // With both variables removed, the settings file is left to supply the pair. On failure the
    // output adds what BuildSettings reports about that file.
    Restart();
    EXPECT_NO_THROW(EncryptionHelper::Instance().RequireKey()) << BuildSettings::Instance().FileProblem();
}

} // namespace
} // namespace game
