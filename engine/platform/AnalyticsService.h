#pragma once
// The analytics and crash-report service of the phones, behind one narrow seam: an asynchronous
// start-up check of the service's dependencies, the default application handle, the analytics and
// crash-report collection switches, and events sent by name with text, 64-bit integer and 64-bit
// float parameters. The desktop stand-in (DesktopAnalyticsService) records the events in a file.
// Called on the main thread, except the check's continuation, which runs on a worker thread.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AnalyticsService {
public:
    /// The start-up check's answer; only Available lets the service work.
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

    /// One event parameter: a name and a text, a 64-bit integer or a 64-bit float.
    struct Parameter {
        std::string name;
        std::variant<std::string, int64_t, double> value;
    };

    /// The service's default application, an opaque handle that exists once the check succeeded.
    struct App {
        std::string name;
    };

    virtual ~AnalyticsService() = default;

    /// Starts the check-and-fix of the service's dependencies; `continuation` receives the status on
    /// a worker thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    /// The default application handle; valid for the service's lifetime.
    virtual App* DefaultInstance() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetCrashReportCollectionEnabled(bool enabled) = 0;
    /// Sends an event by name alone.
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;

    /// The run's service: the one given to SetInstance, else a desktop stand-in made on first use.
    static AnalyticsService& Instance();
    /// Replaces the run's service (none puts the stand-in back at the next use). Not owned.
    static void SetInstance(AnalyticsService* service);

    static const char* StatusName(DependencyStatus status);
};

} // namespace engine
