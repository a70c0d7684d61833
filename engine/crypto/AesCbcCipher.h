#pragma once
// AES-256-CBC with PKCS7 padding. Every call starts again from the vector it is given, so one input
// under one key and vector always gives the same output.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AesCbcCipher {
public:
    static constexpr size_t KEY_SIZE = 32;
    static constexpr size_t BLOCK_SIZE = 16;
    using Key = std::array<uint8_t, KEY_SIZE>;
    using Vector = std::array<uint8_t, BLOCK_SIZE>;

    /// Sets up the cipher state once; throws std::bad_alloc when it cannot.
    AesCbcCipher();
    ~AesCbcCipher();
    AesCbcCipher(const AesCbcCipher&) = delete;
    AesCbcCipher& operator=(const AesCbcCipher&) = delete;

    /// Throws CryptoError when the cipher cannot be set up.
    std::vector<uint8_t> Encipher(const Key& key, const Vector& vector, std::span<const uint8_t> bytes);
    /// Throws CryptoError when the cipher cannot be set up or rejects the data (mostly a wrong
    /// padding, from a wrong key or a length that is no whole number of blocks).
    std::vector<uint8_t> Decipher(const Key& key, const Vector& vector, std::span<const uint8_t> bytes);

private:
    struct State;
    std::vector<uint8_t> Run(const Key& key, const Vector& vector, std::span<const uint8_t> bytes,
                             bool encipher);

    std::unique_ptr<State> state;
};

} // namespace engine
