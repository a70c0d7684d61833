/*
 * Forwards lookup and replacement of the current service to one slot typed with the desktop
 * service, and turns dependency statuses into constant text.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<AnalyticsService, DesktopAnalyticsService>;
}

AnalyticsService& AnalyticsService::Instance() {
    return Slot::Get();
}

void AnalyticsService::SetInstance(AnalyticsService* service) {
    Slot::Set(service);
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
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

} // namespace engine
