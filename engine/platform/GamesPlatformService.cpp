#include "engine/platform/GamesPlatformService.h"

#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

namespace {
using Slot = ServiceSlot<GamesPlatformService, DesktopGamesPlatformService>;
}

GamesPlatformService& GamesPlatformService::Instance() {
    return Slot::Get();
}

void GamesPlatformService::SetInstance(GamesPlatformService* service) {
    Slot::Set(service);
}

const char* GamesPlatformService::StatusName(Status status) {
    switch (status) {
    case Status::Success:
        return "Success";
    case Status::NotSignedIn:
        return "NotSignedIn";
    case Status::InvalidName:
        return "InvalidName";
    case Status::NotFound:
        return "NotFound";
    case Status::CorruptData:
        return "CorruptData";
    case Status::IoError:
        return "IoError";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new status is not handled.
    return "Unknown";
}

} // namespace engine
