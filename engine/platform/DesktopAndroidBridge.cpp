/*
 * Answers the engine's Android questions from member state that setters can change, with the
 * environment and the data folder as fallbacks. A permission request either ends at once in Answer
 * or is parked until AnswerPermissionRequest, and both ways update heldPermissions before the
 * callback runs. The two folder queries look at a "set" flag first, so a fixed answer wins over
 * the computed default. The audio queries pass through RequireAudioService, which throws when the
 * service is switched off.
 */
#include "engine/platform/DesktopAndroidBridge.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidCallError.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

DesktopAndroidBridge::DesktopAndroidBridge() {
    const char* answer = std::getenv(PERMISSION_ENV);
    // Unset and empty both leave permissionAnswer at its initial value, granted.
    if (answer == nullptr || *answer == '\0')
        return;
    const std::string value(answer);
    if (value == "refused")
        permissionAnswer = false;
    else if (value != "granted")
        Log::Warning("DesktopAndroidBridge",
                     std::string(PERMISSION_ENV) + " is \"" + value +
                         "\"; expected \"granted\" or \"refused\": permissions are granted");
}

bool DesktopAndroidBridge::HasUserAuthorizedPermission(const std::string& permission) {
    return heldPermissions.count(permission) != 0;
}

void DesktopAndroidBridge::RequestUserPermission(const std::string& permission,
                                                 std::function<void(bool granted)> answer) {
    ++permissionRequests_;
    Log::Info("DesktopAndroidBridge", "permission requested: " + permission);
    // This tests whether an answer is present, not what it is: a stored "refused" still goes on to
    // Answer, and only an empty optional parks the request. There is one slot, so a second parked
    // request replaces the first, whose callback is then not called.
    if (!permissionAnswer) {
        pendingPermission = permission;
        pendingAnswer = std::move(answer);
        return;
    }
    Answer(permission, *permissionAnswer, answer);
}

bool DesktopAndroidBridge::AnswerPermissionRequest(bool granted) {
    if (pendingPermission.empty())
        return false;
    // The request is moved into locals and the slot emptied before the callback runs, because the
    // callback may itself request a permission and fill the slot again. The explicit clear is
    // needed since a moved-from string has no guaranteed content, and an empty name is what marks
    // the slot as free.
    std::string permission = std::move(pendingPermission);
    pendingPermission.clear();
    std::function<void(bool)> answer = std::move(pendingAnswer);
    pendingAnswer = nullptr;
    Answer(permission, granted, answer);
    return true;
}

void DesktopAndroidBridge::Answer(const std::string& permission, bool granted,
                                  const std::function<void(bool)>& answer) {
    // Recorded first, so a callback that asks HasUserAuthorizedPermission already sees the new
    // answer.
    SetPermissionHeld(permission, granted);
    Log::Info("DesktopAndroidBridge", permission + (granted ? " granted" : " refused"));
    if (answer)
        answer(granted);
}

void DesktopAndroidBridge::SetPermissionHeld(const std::string& permission, bool held) {
    if (held)
        heldPermissions.insert(permission);
    else
        heldPermissions.erase(permission);
}

std::optional<std::string> DesktopAndroidBridge::GetExternalFilesDir() {
    std::filesystem::path dir;
    // The flag tells "set to not available" (flag on, no path) from "never set" (flag off), which
    // the optional alone could not.
    if (externalFilesDirSet) {
        if (!externalFilesDir)
            return std::nullopt;
        dir = *externalFilesDir;
    } else {
        dir = std::filesystem::path(Application::persistentDataPath()) / "files";
    }
    // A folder that already exists is no error here, so repeated calls give the same answer.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        // An error, as the phone's own would be: the research log can then only say it has no folder.
        Log::Error("DesktopAndroidBridge",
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
    // Checked after the service, so with the service off and SDK level 22 the caller gets the
    // error about the service.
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
