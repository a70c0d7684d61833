#include "frame/saves/EncryptionHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Hex.h"
#include "frame/core/BuildSettings.h"
#include "frame/saves/DecryptionException.h"
#include "frame/saves/SettingsException.h"

#include <cctype>
#include <openssl/crypto.h>
#include <openssl/evp.h>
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
    bool ok = end - begin == 2 * N;
    for (size_t i = 0; ok && i < N; ++i) {
        int hi = engine::Hex::Digit(text[begin + 2 * i]);
        int lo = engine::Hex::Digit(text[begin + 2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        if (ok)
            out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    OPENSSL_cleanse(text.data(), text.size());
    return ok;
}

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
    OPENSSL_cleanse(value->data(), value->size());
    if (!ok)
        return where + " must be " + std::to_string(2 * N) + " hex digits (" + std::to_string(N) + " bytes)";
    return {};
}
} // namespace

EncryptionHelper::EncryptionHelper() {
    const BuildSettings& settings = BuildSettings::Instance();
    keyProblem = ReadSetting(settings, KEY_SETTING, KEY_VARIABLE, key);
    std::string vectorProblem = ReadSetting(settings, VECTOR_SETTING, VECTOR_VARIABLE, vector);
    if (!vectorProblem.empty())
        keyProblem += (keyProblem.empty() ? "" : "; ") + vectorProblem;
    CreateTransforms();
}

EncryptionHelper::EncryptionHelper(const Key& k, const Vector& v) : key(k), vector(v) {
    CreateTransforms();
}

EncryptionHelper::~EncryptionHelper() {
    EVP_CIPHER_CTX_free(encryptor);
    EVP_CIPHER_CTX_free(decryptor);
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(vector.data(), vector.size());
}

EncryptionHelper& EncryptionHelper::Instance() {
    return engine::Engine::Current().Local<EncryptionHelper>();
}

void EncryptionHelper::CreateTransforms() {
    encryptor = EVP_CIPHER_CTX_new();
    decryptor = EVP_CIPHER_CTX_new();
    if (encryptor == nullptr || decryptor == nullptr)
        throw std::bad_alloc();
}

void EncryptionHelper::RequireKey() const {
    if (!keyProblem.empty())
        throw SettingsException("progress-file encryption: " + keyProblem);
}

std::vector<uint8_t> EncryptionHelper::Transform(const std::vector<uint8_t>& bytes,
                                                 evp_cipher_ctx_st* transform, bool encrypt) {
    RequireKey();
    // Every call starts again from the vector.
    if (EVP_CipherInit_ex(transform, EVP_aes_256_cbc(), nullptr, key.data(), vector.data(),
                          encrypt ? 1 : 0) != 1)
        throw DecryptionException(DecryptionException::Kind::Cipher, "the cipher could not be set up");
    std::vector<uint8_t> out(bytes.size() + VECTOR_SIZE);
    int written = 0;
    int total = 0;
    if (!bytes.empty()) {
        if (EVP_CipherUpdate(transform, out.data(), &written, bytes.data(), static_cast<int>(bytes.size())) !=
            1)
            throw DecryptionException(DecryptionException::Kind::Cipher, "the cipher rejected the data");
        total = written;
    }
    if (EVP_CipherFinal_ex(transform, out.data() + total, &written) != 1)
        throw DecryptionException(DecryptionException::Kind::Cipher,
                                  "the ciphertext's padding or length is invalid");
    total += written;
    out.resize(static_cast<size_t>(total));
    return out;
}

std::vector<uint8_t> EncryptionHelper::Encrypt(const std::vector<uint8_t>& bytes) {
    return Transform(bytes, encryptor, true);
}

std::vector<uint8_t> EncryptionHelper::Decrypt(const std::vector<uint8_t>& bytes) {
    return Transform(bytes, decryptor, false);
}

std::string EncryptionHelper::Encrypt(const std::string& text) {
    return ToBase64(Encrypt(std::vector<uint8_t>(text.begin(), text.end())));
}

std::string EncryptionHelper::Decrypt(const std::string& text) {
    std::vector<uint8_t> plain = Decrypt(FromBase64(text));
    return std::string(plain.begin(), plain.end());
}

std::string EncryptionHelper::ToBase64(const std::vector<uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> EncryptionHelper::FromBase64(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        clean += c;
    }
    auto fail = [](const std::string& why) {
        return DecryptionException(DecryptionException::Kind::Format, "not valid Base64: " + why);
    };
    if (clean.size() % 4 != 0)
        throw fail("its length is not a multiple of 4");
    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        if (c == '=') {
            if (i + 2 < clean.size())
                throw fail("padding before the end");
            ++padding;
            continue;
        }
        if (padding > 0)
            throw fail("data after the padding");
        const bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '+' || c == '/';
        if (!inAlphabet)
            throw fail("a character outside the alphabet");
    }
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    if (clean.empty())
        return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0)
        throw fail("the decoder rejected it");
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

} // namespace game
