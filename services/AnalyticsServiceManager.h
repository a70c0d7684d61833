#pragma once
// Base of the analytics and crash-report services: runs the analytics service's asynchronous
// start-up check, whose continuation (on a worker thread) stores the default application handle
// and then publishes that the check is done. The splash screen starts it and polls the flag.

#include "engine/platform/AnalyticsService.h"

namespace game {

class LogManager;

class AnalyticsServiceManager {
public:
    virtual ~AnalyticsServiceManager() = default;

    /// The service's default application once the check succeeded; null before and after a failure.
    static engine::AnalyticsService::App* DefaultAppInstance();
    /// False until the check has finished, successfully or not. Safe to read on any thread.
    static bool InitializationDone();

    /// Starts the start-up check.
    void Init();

protected:
    AnalyticsServiceManager();
    LogManager& logManager;
};

} // namespace game
