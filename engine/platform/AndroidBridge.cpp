/*
 * Keeps the bridge in a holder local to the current engine and creates a desktop one on demand.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/Engine.h"
#include "engine/platform/DesktopAndroidBridge.h"

namespace engine {

namespace {
struct BridgeHolder {
    std::unique_ptr<AndroidBridge> bridge;
};
} // namespace

AndroidBridge& AndroidBridge::Current() {
    auto& holder = Engine::Current().Local<BridgeHolder>();
    if (!holder.bridge)
        holder.bridge = std::make_unique<DesktopAndroidBridge>();
    return *holder.bridge;
}

// Destroys the previous bridge, ending references to it; null brings the desktop one back.
void AndroidBridge::SetCurrent(std::unique_ptr<AndroidBridge> bridge) {
    Engine::Current().Local<BridgeHolder>().bridge = std::move(bridge);
}

} // namespace engine
