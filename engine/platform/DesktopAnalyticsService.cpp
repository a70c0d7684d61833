/*
 * Runs the dependency check on a worker thread and appends each event as one JSON line to a file
 * under the persistent data path. A check starts at once, or is held until WaitForCheck starts and
 * joins it. Events are dropped while analytics is disabled.
 */
#include "engine/platform/DesktopAnalyticsService.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {
constexpr const char* TAG = "DesktopAnalyticsService";
}

DesktopAnalyticsService::~DesktopAnalyticsService() {
    // A held check never started: what its continuation would reach may be gone already.
    heldCheck = nullptr;
    WaitForCheck();
}

void DesktopAnalyticsService::WaitForCheck() {
    if (heldCheck)
        checkThread = std::thread(std::exchange(heldCheck, nullptr));
    if (checkThread.joinable())
        checkThread.join();
}

void DesktopAnalyticsService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    // Assigning to a thread that is still joinable terminates the program, so an earlier check,
    // even a held one, is finished first.
    WaitForCheck();
    // The status is read now, so changing it later does not alter a held check.
    std::function<void()> check = [status = dependencyStatus.load(), continuation = std::move(continuation)] {
        if (continuation)
            continuation(status);
    };
    if (holdChecks)
        heldCheck = std::move(check);
    else
        checkThread = std::thread(std::move(check));
}

std::string DesktopAnalyticsService::EventsFilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / EVENTS_FILE).string();
}

void DesktopAnalyticsService::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!analyticsEnabled)
        return;
    nlohmann::ordered_json line;
    line["event"] = name;
    // An explicit object makes an event without parameters write {} and not null. A repeated
    // parameter name keeps its last value.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const Parameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    line["parameters"] = std::move(values);
    Append(line.dump());
}

void DesktopAnalyticsService::Append(const std::string& line) {
    // Held through the whole append so that lines from different threads cannot mix.
    std::lock_guard lock(fileMutex);
    const std::string path = EventsFilePath();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (std::optional<std::string> failure = AtomicFile::Append(path, line + "\n"))
        Log::Error(TAG, "could not append an analytics event to " + path + ": " + *failure);
}

} // namespace engine
