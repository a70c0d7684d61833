#pragma once
// Raised when a content resource is missing, does not parse or does not fit its record; the message
// names the resource (and, for bad content, the key and the parser's message).

#include <stdexcept>
#include <string>

namespace game {

class LoadException : public std::runtime_error {
public:
    explicit LoadException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace game
