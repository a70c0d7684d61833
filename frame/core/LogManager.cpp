/*
 * Passes tagged messages to the engine's logger through Log, the single place where the debug
 * switch is tested.
 */
#include "frame/core/LogManager.h"

#include "engine/core/Log.h"
#include "frame/core/DebugUtils.h"

namespace game {

namespace {
engine::LogLevel TypeToLogType(LogManager::Type type) {
    switch (type) {
    case LogManager::Type::ERROR:
        return engine::LogLevel::Error;
    case LogManager::Type::WARNING:
        return engine::LogLevel::Warning;
    // INFO lands here, as would a value outside the enumeration.
    default:
        return engine::LogLevel::Log;
    }
}
} // namespace

LogManager& LogManager::Instance() {
    // Stateless, so one for the process is enough.
    static LogManager instance;
    return instance;
}

// Discards the message whatever the debug switch says.
void LogManager::LogVerbose(std::string_view /*tag*/, std::string_view /*message*/) {}

void LogManager::Log(Type type, std::string_view tag, std::string_view message) {
    // Tested per message, so flipping the switch takes effect at the next one.
    if (!DebugUtils::IsDebugEnabled())
        return;
    engine::Log::Write(TypeToLogType(type), tag, message);
}

} // namespace game
