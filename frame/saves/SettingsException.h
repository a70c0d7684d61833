#pragma once
// Raised when a build setting (the progress key or vector) is missing or malformed. The message
// names the setting and where it is looked up, never its value.

#include <stdexcept>
#include <string>

namespace game {

class SettingsException : public std::runtime_error {
public:
    explicit SettingsException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace game
