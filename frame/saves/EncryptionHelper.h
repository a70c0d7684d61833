#pragma once
// Enciphers the progress file so that it cannot be read or edited as plain JSON on the device:
// Base64(AES-256-CBC with PKCS7 padding(UTF-8 text)), Base64 on one line, every call starting again
// from the vector, so one text always gives the same ciphertext. The key and vector are build
// settings (progressKey, progressIv: hex; HALLOWGRIT_PROGRESS_KEY and HALLOWGRIT_PROGRESS_IV
// override them), the same for every installation; they are never logged.

#include "engine/crypto/AesCbcCipher.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class EncryptionHelper {
public:
    static constexpr const char* KEY_SETTING = "progressKey";
    static constexpr const char* KEY_VARIABLE = "HALLOWGRIT_PROGRESS_KEY";
    static constexpr const char* VECTOR_SETTING = "progressIv";
    static constexpr const char* VECTOR_VARIABLE = "HALLOWGRIT_PROGRESS_IV";
    static constexpr size_t KEY_SIZE = engine::AesCbcCipher::KEY_SIZE;
    static constexpr size_t VECTOR_SIZE = engine::AesCbcCipher::BLOCK_SIZE;

    using Key = engine::AesCbcCipher::Key;
    using Vector = engine::AesCbcCipher::Vector;

    /// Reads the key and vector from the build settings. A missing or malformed pair is kept as a
    /// problem, raised by RequireKey and by every cipher call, so that editions that never encipher run.
    EncryptionHelper();
    EncryptionHelper(const Key& key, const Vector& vector);
    ~EncryptionHelper();
    EncryptionHelper(const EncryptionHelper&) = delete;
    EncryptionHelper& operator=(const EncryptionHelper&) = delete;

    static EncryptionHelper& Instance();

    bool HasKey() const { return keyProblem.empty(); }
    /// Throws SettingsException naming the setting when the key or vector is missing or malformed.
    void RequireKey() const;

    /// UTF-8 text to Base64 ciphertext.
    std::string Encrypt(const std::string& text);
    /// Base64 ciphertext (white space ignored) to text. Throws DecryptionException: Format for text
    /// that is not Base64, Cipher when the cipher rejects it (a wrong padding, mostly).
    std::string Decrypt(const std::string& text);
    std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& bytes);

    static std::string ToBase64(const std::vector<uint8_t>& bytes);
    /// Standard alphabet with "=" padding; white space is skipped. Throws DecryptionException (Format).
    static std::vector<uint8_t> FromBase64(const std::string& text);

private:
    Key key{};
    Vector vector{};
    std::string keyProblem;
    engine::AesCbcCipher cipher;
};

} // namespace game
