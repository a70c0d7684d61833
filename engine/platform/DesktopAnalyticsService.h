#pragma once
// The desktop stand-in of the analytics service: while analytics collection is on, every event is
// appended as one JSON line ({"event": name, "parameters": {name: value, ...}}) to
// EVENTS_FILE in the persistent data folder; the crash-report switch is kept and reported. The
// start-up check answers the configured status on a worker thread, joined when the service goes
// (headless, at the end of the frame that started it).

#include "engine/platform/AnalyticsService.h"

#include <atomic>
#include <functional>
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
    void SetCrashReportCollectionEnabled(bool enabled) override { crashReportsEnabled = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

    /// The answer of the next checks (Available unless a test says otherwise).
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus = status; }
    bool IsAnalyticsCollectionEnabled() const { return analyticsEnabled; }
    bool IsCrashReportCollectionEnabled() const { return crashReportsEnabled; }
    /// Where the events go: EVENTS_FILE in the data folder as it is now.
    static std::string EventsFilePath();
    /// Headless runs: a check's worker starts only at the next WaitForCheck, which the frame loop
    /// calls at each frame's end, so the frame at which the game sees the answer does not depend
    /// on how soon a busy machine runs the worker.
    void HoldChecksUntilWait(bool hold) { holdChecks = hold; }
    /// Starts a held check, then waits for a running check to end (the headless frame's end; tests).
    void WaitForCheck();

private:
    void Append(const std::string& line);

    App app{"[DEFAULT]"};
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::Available};
    std::atomic<bool> analyticsEnabled{false};
    std::atomic<bool> crashReportsEnabled{false};
    bool holdChecks = false;
    std::function<void()> heldCheck;
    std::thread checkThread;
    std::mutex fileMutex;
};

} // namespace engine
