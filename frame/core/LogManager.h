#pragma once
// The game's logging service: tagged messages forwarded to the engine's logger, and only while the
// debug switch is on (it is off in shipped builds).

#include <string_view>

namespace game {

class LogManager {
public:
    enum class Type { INFO = 0, WARNING = 1, ERROR = 2 };
    static constexpr bool VERBOSE_ENABLED = false;

    static LogManager& Instance();

    void LogVerbose(std::string_view tag, std::string_view message);
    void LogInfo(std::string_view tag, std::string_view message) { Log(Type::INFO, tag, message); }
    void LogWarning(std::string_view tag, std::string_view message) { Log(Type::WARNING, tag, message); }
    void LogError(std::string_view tag, std::string_view message) { Log(Type::ERROR, tag, message); }
    void Log(Type type, std::string_view tag, std::string_view message);
};

} // namespace game
