#pragma once
// The engine's logger: every line goes to one sink (standard error by default). Tests replace the
// sink to see what was logged.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

    static void Write(LogLevel level, std::string_view tag, std::string_view message);
    static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Log, tag, message); }
    static void Warning(std::string_view tag, std::string_view message) {
        Write(LogLevel::Warning, tag, message);
    }
    static void Error(std::string_view tag, std::string_view message) {
        Write(LogLevel::Error, tag, message);
    }

    /// Replaces the sink; an empty one restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

} // namespace engine
