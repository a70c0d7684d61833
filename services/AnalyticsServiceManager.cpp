/*
 * Runs the start-up check and keeps its outcome where the static getters can read it. Init hands
 * the callback a share of the state, and the callback fills it in; a poller waits for
 * InitializationDone and only then asks for DefaultAppInstance. A done flag alone does not mean
 * success, because a failed check sets it too and leaves the handle null.
 */
#include "services/AnalyticsServiceManager.h"

#include "engine/core/Engine.h"
#include "frame/core/LogManager.h"

#include <atomic>
#include <memory>
#include <string>

namespace game {

namespace {
constexpr const char* TAG = "AnalyticsServiceManager";

// Written by the check's worker thread: the handle first, then the done flag with release order,
// so that a reader who sees the flag (acquire) also sees the handle.
struct CheckState {
    std::atomic<engine::AnalyticsService::App*> defaultApp{nullptr};
    std::atomic<bool> done{false};
};

struct CheckStateSlot {
    // Shared ownership lets the callback hold the state by itself, so a late answer still has
    // somewhere to write after this slot is gone.
    std::shared_ptr<CheckState> state = std::make_shared<CheckState>();
};

std::shared_ptr<CheckState>& State() {
    return engine::Engine::Current().Local<CheckStateSlot>().state;
}
} // namespace

AnalyticsServiceManager::AnalyticsServiceManager() : logManager(LogManager::Instance()) {}

engine::AnalyticsService::App* AnalyticsServiceManager::DefaultAppInstance() {
    return State()->defaultApp.load(std::memory_order_acquire);
}

bool AnalyticsServiceManager::InitializationDone() {
    return State()->done.load(std::memory_order_acquire);
}

void AnalyticsServiceManager::Init() {
    engine::AnalyticsService& service = engine::AnalyticsService::Instance();
    std::shared_ptr<CheckState> state = State();
    // Fetched on the calling thread; the callback merely publishes this pointer once the status is
    // Available.
    engine::AnalyticsService::App* app = service.DefaultInstance();
    LogManager* log = &logManager;
    service.CheckAndFixDependenciesAsync(
        [state, app, log](engine::AnalyticsService::DependencyStatus status) {
            if (status == engine::AnalyticsService::DependencyStatus::Available)
                state->defaultApp.store(app, std::memory_order_release);
            else
                log->LogError(TAG, std::string("Could not resolve all analytics dependencies: ") +
                                       engine::AnalyticsService::StatusName(status));
            // Set on both branches: without it after a failure, a poller would wait for ever.
            state->done.store(true, std::memory_order_release);
        });
}

} // namespace game
