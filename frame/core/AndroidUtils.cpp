/*
 * Asks the engine's Android bridge for the SDK level at each call, caching nothing.
 */
#include "frame/core/AndroidUtils.h"

#include "engine/platform/AndroidBridge.h"

namespace game {

int AndroidUtils::GetSDKInt() {
    return engine::AndroidBridge::Current().GetSdkInt();
}

bool AndroidUtils::IsSDKEqualOrAbove(int minSdk) {
    return GetSDKInt() >= minSdk;
}

} // namespace game
