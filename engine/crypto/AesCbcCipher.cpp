/*
 * Enciphers and deciphers byte blocks through OpenSSL's EVP interface. Both public calls lead to
 * Run, which picks the context for the direction, loads key and vector, feeds the data and
 * finishes the padding. The contexts belong to the object and are reused, so calls on one object
 * must not overlap in time.
 */
#include "engine/crypto/AesCbcCipher.h"

#include "engine/crypto/CryptoError.h"

#include <new>
#include <openssl/evp.h>

namespace engine {

// One context per direction, kept across calls so that a call allocates only its output.
struct AesCbcCipher::State {
    EVP_CIPHER_CTX* encipher = nullptr;
    EVP_CIPHER_CTX* decipher = nullptr;
    ~State() {
        // Freeing a null context does nothing, so a half-finished setup is cleaned up here too.
        EVP_CIPHER_CTX_free(encipher);
        EVP_CIPHER_CTX_free(decipher);
    }
};

AesCbcCipher::AesCbcCipher() : state(std::make_unique<State>()) {
    state->encipher = EVP_CIPHER_CTX_new();
    state->decipher = EVP_CIPHER_CTX_new();
    if (state->encipher == nullptr || state->decipher == nullptr)
        throw std::bad_alloc();
}

AesCbcCipher::~AesCbcCipher() = default;

std::vector<uint8_t> AesCbcCipher::Encipher(const Key& key, const Vector& vector,
                                            std::span<const uint8_t> bytes) {
    return Run(key, vector, bytes, true);
}

std::vector<uint8_t> AesCbcCipher::Decipher(const Key& key, const Vector& vector,
                                            std::span<const uint8_t> bytes) {
    return Run(key, vector, bytes, false);
}

std::vector<uint8_t> AesCbcCipher::Run(const Key& key, const Vector& vector, std::span<const uint8_t> bytes,
                                       bool encipher) {
    EVP_CIPHER_CTX* context = encipher ? state->encipher : state->decipher;
    if (EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), vector.data(), encipher ? 1 : 0) !=
        1)
        throw CryptoError("the cipher could not be set up");
    // Padding adds 1 to 16 bytes when enciphering: 5 bytes become 16, and 16 become 32. One spare
    // block covers the largest case.
    std::vector<uint8_t> out(bytes.size() + BLOCK_SIZE);
    int written = 0;
    int total = 0;
    if (!bytes.empty()) {
        if (EVP_CipherUpdate(context, out.data(), &written, bytes.data(), static_cast<int>(bytes.size())) !=
            1)
            throw CryptoError("the cipher rejected the data");
        total = written;
    }
    // The last block is written behind the earlier output; when deciphering, this step checks and
    // strips the padding.
    if (EVP_CipherFinal_ex(context, out.data() + total, &written) != 1)
        throw CryptoError("the ciphertext's padding or length is invalid");
    total += written;
    // Cuts the spare room off, leaving just the bytes that were written.
    out.resize(static_cast<size_t>(total));
    return out;
}

} // namespace engine
