#pragma once
// Raised by EncryptionHelper when a text cannot be deciphered: either it is not Base64 (Format) or
// the cipher rejects it, mostly for a wrong padding (Cipher). The progress reader retries the
// other way only after a format error.

#include <stdexcept>
#include <string>

namespace game {

class DecryptionException : public std::runtime_error {
public:
    enum class Kind { Format, Cipher };

    DecryptionException(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace game
