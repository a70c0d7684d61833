#pragma once
// Raised for a scene parameter that was never pushed (or was already popped).

#include <stdexcept>
#include <string>

namespace game {

class NoValueException : public std::runtime_error {
public:
    explicit NoValueException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace game
