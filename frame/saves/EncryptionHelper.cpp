/*
 * Reads the key and vector as hex from the build settings once, in the default constructor, and
 * hands both to the cipher on each call. A failed reading leaves its message in keyProblem, which
 * RequireKey checks before the cipher runs. The text overloads wrap the byte overloads: encrypting
 * goes from text to bytes, cipher and Base64, and decrypting takes the same steps backwards.
 * Cipher and Base64 errors leave here as DecryptionException, whose kind tells the two apart.
 */
#include "frame/saves/EncryptionHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Hex.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/SecureMemory.h"
#include "frame/core/BuildSettings.h"
#include "frame/saves/DecryptionException.h"
#include "frame/saves/SettingsException.h"

#include <cctype>
#include <optional>
#include <stdexcept>

namespace game {

namespace {
// Hex text to exactly N bytes; white space around it is allowed.
template <size_t N> bool ParseHex(std::string text, std::array<uint8_t, N>& out) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    // The length test comes first, so that the loop never indexes past the text: 16 bytes need
    // exactly 32 digits. The first bad digit ends the loop, with the bytes before it already
    // stored in out.
    bool ok = end - begin == 2 * N;
    for (size_t i = 0; ok && i < N; ++i) {
        int hi = engine::Hex::Digit(text[begin + 2 * i]);
        int lo = engine::Hex::Digit(text[begin + 2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        if (ok)
            out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // The parameter is this function's own copy of the setting; the caller wipes the other one.
    engine::SecureMemory::Wipe(text);
    return ok;
}

// Returns an empty string when out was filled, otherwise a message that names the setting and the
// variable but does not quote the value read.
template <size_t N>
std::string ReadSetting(const BuildSettings& settings, const char* key, const char* variable,
                        std::array<uint8_t, N>& out) {
    std::optional<std::string> value = settings.Get(key, variable);
    const std::string where =
        std::string("the setting \"") + key + "\" (or the environment variable " + variable + ")";
    if (!value) {
        std::string problem = where + " is missing";
        if (!settings.FileProblem().empty())
            problem += "; " + settings.FileProblem();
        return problem;
    }
    bool ok = ParseHex(*value, out);
    engine::SecureMemory::Wipe(*value);
    if (!ok)
        return where + " must be " + std::to_string(2 * N) + " hex digits (" + std::to_string(N) + " bytes)";
    return {};
}
} // namespace

EncryptionHelper::EncryptionHelper() {
    const BuildSettings& settings = BuildSettings::Instance();
    keyProblem = ReadSetting(settings, KEY_SETTING, KEY_VARIABLE, key);
    // The vector is read even when the key failed, so that one exception can report both problems.
    std::string vectorProblem = ReadSetting(settings, VECTOR_SETTING, VECTOR_VARIABLE, vector);
    if (!vectorProblem.empty())
        keyProblem += (keyProblem.empty() ? "" : "; ") + vectorProblem;
}

// keyProblem stays empty here, so RequireKey passes at once.
EncryptionHelper::EncryptionHelper(const Key& k, const Vector& v) : key(k), vector(v) {}

EncryptionHelper::~EncryptionHelper() {
    engine::SecureMemory::Wipe(key);
    engine::SecureMemory::Wipe(vector);
}

EncryptionHelper& EncryptionHelper::Instance() {
    return engine::Engine::Current().Local<EncryptionHelper>();
}

void EncryptionHelper::RequireKey() const {
    if (!keyProblem.empty())
        throw SettingsException("progress-file encryption: " + keyProblem);
}

std::vector<uint8_t> EncryptionHelper::Encrypt(const std::vector<uint8_t>& bytes) {
    RequireKey();
    try {
        return cipher.Encipher(key, vector, bytes);
    } catch (const engine::CryptoError& e) {
        throw DecryptionException(DecryptionException::Kind::Cipher, e.what());
    }
}

std::vector<uint8_t> EncryptionHelper::Decrypt(const std::vector<uint8_t>& bytes) {
    RequireKey();
    try {
        return cipher.Decipher(key, vector, bytes);
    } catch (const engine::CryptoError& e) {
        throw DecryptionException(DecryptionException::Kind::Cipher, e.what());
    }
}

std::string EncryptionHelper::Encrypt(const std::string& text) {
    return ToBase64(Encrypt(std::vector<uint8_t>(text.begin(), text.end())));
}

std::string EncryptionHelper::Decrypt(const std::string& text) {
    // The Base64 is decoded before the key is checked, so malformed text gives a Format error even
    // when no key is set.
    std::vector<uint8_t> plain = Decrypt(FromBase64(text));
    return std::string(plain.begin(), plain.end());
}

std::string EncryptionHelper::ToBase64(const std::vector<uint8_t>& bytes) {
    return engine::Base64::Encode(bytes);
}

std::vector<uint8_t> EncryptionHelper::FromBase64(const std::string& text) {
    // Blanks and line breaks are dropped before decoding: QUJD and REVG on two lines are decoded
    // as QUJDREVG, which gives ABCDEF.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        clean += c;
    }
    try {
        return engine::Base64::Decode(clean);
    } catch (const engine::CryptoError& e) {
        throw DecryptionException(DecryptionException::Kind::Format,
                                  std::string("not valid Base64: ") + e.what());
    }
}

} // namespace game
