/*
 * Finds Android's external files folder through the platform bridge, by a different route from
 * Android 11 on.
 */
#include "frame/saves/AndroidFileAccess.h"

#include "engine/core/Engine.h"
#include "engine/platform/AndroidBridge.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace game {

AndroidFileAccess& AndroidFileAccess::Instance() {
    return engine::Engine::Current().Local<AndroidFileAccess>();
}

int AndroidFileAccess::GetAndroidSdkVersion() {
    return engine::AndroidBridge::Current().GetSdkInt();
}

std::optional<std::string> AndroidFileAccess::GetExternalFilesDir() {
    if (GetAndroidSdkVersion() >= ANDROID_11_SDK)
        return GetExternalFilesDirAndroid11();
    std::optional<std::string> root = engine::AndroidBridge::Current().GetExternalStorageDirectory();
    // None makes GetFilesDir fall back to the persistent data folder.
    if (!root)
        return std::nullopt;
    std::error_code ec;
    // The error_code overload reports failure without throwing; the path is then returned as the
    // platform gave it.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(*root, ec);
    return ec ? *root : canonical.string();
}

// Throws where the older route returns none, so GetFilesDir gets no chance to fall back.
std::string AndroidFileAccess::GetExternalFilesDirAndroid11() {
    std::optional<std::string> dir = engine::AndroidBridge::Current().GetExternalFilesDir();
    // On the phone the call on a missing folder fails; that failure is the caller's to handle.
    if (!dir)
        throw std::runtime_error("the application's external files folder is not available");
    return *dir;
}

} // namespace game
