#pragma once
// The Android bridge on a desktop. By default it behaves like a recent phone (SDK level 30): the
// application's external files directory is the folder "files" inside the persistent data folder
// (created when asked for, as Android does), and the storage root is the home folder. Each answer
// can be set, including "not available", so that tests reach every branch. Its audio service
// answers like a phone playing on its speaker (music volume 10, earpiece and speaker outputs); the
// device list exists from SDK level 23 on, as on a phone.
//
// Permissions: none is held at start, as after a fresh install; a request answers at once, granted
// unless the environment variable PERMISSION_ENV says "refused". A granted permission is then held
// for the run.

#include "engine/platform/AndroidBridge.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class DesktopAndroidBridge : public AndroidBridge {
public:
    static constexpr int DEFAULT_SDK_INT = 30;

    int GetSdkInt() override { return sdkInt; }
    std::optional<std::string> GetExternalFilesDir() override;
    std::optional<std::string> GetExternalStorageDirectory() override;

    void SetSdkInt(int value) { sdkInt = value; }
    /// A fixed directory, or none for "not available"; ResetExternalFilesDir restores the default.
    void SetExternalFilesDir(std::optional<std::string> path);
    void ResetExternalFilesDir();
    /// A fixed storage root, or none for "no external storage"; ResetStorageRoot restores the default.
    void SetStorageRoot(std::optional<std::string> path);
    void ResetStorageRoot();

    int GetMusicStreamVolume() override;
    std::vector<int> GetOutputDeviceTypes() override;
    bool IsWiredHeadsetOn() override;
    bool IsBluetoothScoOn() override;

    static constexpr int DEFAULT_MUSIC_STREAM_VOLUME = 10;
    void SetMusicStreamVolume(int volume) { musicStreamVolume = volume; }
    /// The output types in the order the device lists them.
    void SetOutputDeviceTypes(std::vector<int> types) { outputDeviceTypes = std::move(types); }
    void SetWiredHeadsetOn(bool on) { wiredHeadsetOn = on; }
    void SetBluetoothScoOn(bool on) { bluetoothScoOn = on; }
    /// Without the service every audio call fails with AndroidCallError.
    void SetAudioServiceAvailable(bool available) { audioServiceAvailable = available; }

    /// "granted" (the default) or "refused": the answer of the permission dialog.
    static constexpr const char* PERMISSION_ENV = "HALLOWGRIT_PERMISSION_ANSWER";

    DesktopAndroidBridge();
    bool HasUserAuthorizedPermission(const std::string& permission) override;
    void RequestUserPermission(const std::string& permission,
                               std::function<void(bool granted)> answer) override;
    /// Held from the start (a player who granted it at an earlier run), or not.
    void SetPermissionHeld(const std::string& permission, bool held);
    /// The dialog's answer; none leaves the answer to a later call of AnswerPermissionRequest (the
    /// player still looking at the dialog).
    void SetPermissionAnswer(std::optional<bool> granted) { permissionAnswer = granted; }
    /// Answers the last request that has not been answered yet; false when there is none.
    bool AnswerPermissionRequest(bool granted);
    int permissionRequests() const { return permissionRequests_; }

private:
    void RequireAudioService() const;
    void Answer(const std::string& permission, bool granted, const std::function<void(bool)>& answer);

    std::set<std::string> heldPermissions;
    std::optional<bool> permissionAnswer{true};
    std::string pendingPermission;
    std::function<void(bool)> pendingAnswer;
    int permissionRequests_ = 0;

    int sdkInt = DEFAULT_SDK_INT;
    bool externalFilesDirSet = false;
    std::optional<std::string> externalFilesDir;
    bool storageRootSet = false;
    std::optional<std::string> storageRoot;
    int musicStreamVolume = DEFAULT_MUSIC_STREAM_VOLUME;
    std::vector<int> outputDeviceTypes{TYPE_BUILTIN_EARPIECE, TYPE_BUILTIN_SPEAKER};
    bool wiredHeadsetOn = false;
    bool bluetoothScoOn = false;
    bool audioServiceAvailable = true;
};

} // namespace engine
