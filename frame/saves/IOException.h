#pragma once
// Raised by the save-file readers when a file is missing or cannot be read.

#include <stdexcept>
#include <string>

namespace game {

class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace game
