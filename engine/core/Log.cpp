/*
 * Hands each log line to the installed callback, or prints it to standard error when there is
 * none; one mutex guards both writing and swapping the callback.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    default:
        return "info";
    }
}
} // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    // The sink runs with the mutex held, and the mutex is not recursive, so a sink must not log or
    // call SetSink itself.
    if (CurrentSink()) {
        CurrentSink()(level, tag, message);
        return;
    }
    if (std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(message.size()), message.data()) < 0)
        std::clearerr(stderr); // the line is lost; the next one tries again
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace engine
