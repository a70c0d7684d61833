#pragma once
// Raised by the cipher and the Base64 decoder; what() says what was wrong with the input or the set-up.

#include <stdexcept>
#include <string>

namespace engine {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
