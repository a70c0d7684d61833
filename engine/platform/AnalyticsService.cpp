#include "engine/platform/AnalyticsService.h"

#include "engine/core/Engine.h"
#include "engine/platform/DesktopAnalyticsService.h"

#include <memory>

namespace engine {

namespace {
struct AnalyticsServiceSlot {
    AnalyticsService* given = nullptr;
    std::unique_ptr<DesktopAnalyticsService> standIn;
};
} // namespace

AnalyticsService& AnalyticsService::Instance() {
    auto& slot = Engine::Current().Local<AnalyticsServiceSlot>();
    if (slot.given != nullptr)
        return *slot.given;
    if (!slot.standIn)
        slot.standIn = std::make_unique<DesktopAnalyticsService>();
    return *slot.standIn;
}

void AnalyticsService::SetInstance(AnalyticsService* service) {
    Engine::Current().Local<AnalyticsServiceSlot>().given = service;
}

const char* AnalyticsService::StatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

} // namespace engine
