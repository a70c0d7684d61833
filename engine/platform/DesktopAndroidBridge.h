#pragma once
// The Android bridge on a desktop. By default it behaves like a recent phone (SDK level 30): the
// application's external files directory is the folder "files" inside the persistent data folder
// (created when asked for, as Android does), and the storage root is the home folder. Each answer
// can be set, including "not available", so that tests reach every branch.

#include "engine/platform/AndroidBridge.h"

#include <optional>
#include <string>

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

private:
    int sdkInt = DEFAULT_SDK_INT;
    bool externalFilesDirSet = false;
    std::optional<std::string> externalFilesDir;
    bool storageRootSet = false;
    std::optional<std::string> storageRoot;
};

} // namespace engine
