#include "engine/platform/DesktopAndroidBridge.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidCallError.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::optional<std::string> DesktopAndroidBridge::GetExternalFilesDir() {
    std::filesystem::path dir;
    if (externalFilesDirSet) {
        if (!externalFilesDir)
            return std::nullopt;
        dir = *externalFilesDir;
    } else {
        dir = std::filesystem::path(Application::persistentDataPath()) / "files";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Warning("DesktopAndroidBridge",
                     "cannot create the external files folder " + dir.string() + ": " + ec.message());
        return std::nullopt;
    }
    return std::filesystem::absolute(dir, ec).string();
}

std::optional<std::string> DesktopAndroidBridge::GetExternalStorageDirectory() {
    if (storageRootSet)
        return storageRoot;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return std::nullopt;
    return std::string(home);
}

void DesktopAndroidBridge::SetExternalFilesDir(std::optional<std::string> path) {
    externalFilesDirSet = true;
    externalFilesDir = std::move(path);
}

void DesktopAndroidBridge::ResetExternalFilesDir() {
    externalFilesDirSet = false;
    externalFilesDir.reset();
}

void DesktopAndroidBridge::SetStorageRoot(std::optional<std::string> path) {
    storageRootSet = true;
    storageRoot = std::move(path);
}

void DesktopAndroidBridge::ResetStorageRoot() {
    storageRootSet = false;
    storageRoot.reset();
}

void DesktopAndroidBridge::RequireAudioService() const {
    if (!audioServiceAvailable)
        throw AndroidCallError("getSystemService(\"audio\") returned null");
}

int DesktopAndroidBridge::GetMusicStreamVolume() {
    RequireAudioService();
    return musicStreamVolume;
}

std::vector<int> DesktopAndroidBridge::GetOutputDeviceTypes() {
    RequireAudioService();
    if (sdkInt < 23)
        throw AndroidCallError("AudioManager.getDevices needs SDK level 23");
    return outputDeviceTypes;
}

bool DesktopAndroidBridge::IsWiredHeadsetOn() {
    RequireAudioService();
    return wiredHeadsetOn;
}

bool DesktopAndroidBridge::IsBluetoothScoOn() {
    RequireAudioService();
    return bluetoothScoOn;
}

} // namespace engine
