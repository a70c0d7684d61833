#pragma once
// The desktop stand-in of the analytics service: while analytics collection is on, every event is
// appended as one JSON line ({"event": name, "parameters": {name: value, ...}}) to
// EVENTS_FILE in the persistent data folder; the crash-report switch is kept and reported. The
// start-up check answers the configured status on a worker thread, joined when the service goes.

#include "engine/platform/AnalyticsService.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class DesktopAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* EVENTS_FILE = "analyticsEvents.jsonl";

    DesktopAnalyticsService() = default;
    ~DesktopAnalyticsService() override;
    DesktopAnalyticsService(const DesktopAnalyticsService&) = delete;
    DesktopAnalyticsService& operator=(const DesktopAnalyticsService&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    App* DefaultInstance() override { return &app; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { analyticsEnabled = enabled; }
    void SetCrashlyticsCollectionEnabled(bool enabled) override { crashReportsEnabled = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

    /// The answer of the next checks (Available unless a test says otherwise).
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus = status; }
    bool IsAnalyticsCollectionEnabled() const { return analyticsEnabled; }
    bool IsCrashlyticsCollectionEnabled() const { return crashReportsEnabled; }
    /// Where the events go: EVENTS_FILE in the data folder as it is now.
    static std::string EventsFilePath();
    /// Waits for a running check to end (tests).
    void WaitForCheck();

private:
    void Append(const std::string& line);

    App app{"[DEFAULT]"};
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::Available};
    std::atomic<bool> analyticsEnabled{false};
    std::atomic<bool> crashReportsEnabled{false};
    std::thread checkThread;
    std::mutex fileMutex;
};

} // namespace engine
