#pragma once
// File locations on Android: from SDK level 30 on, the application's own external files folder;
// below it, the external storage root.

#include "frame/saves/AbstractFileAccess.h"

#include <optional>
#include <string>

namespace game {

class AndroidFileAccess : public AbstractFileAccess {
public:
    static constexpr const char* TAG = "AndroidFileAccess";
    static constexpr int ANDROID_11_SDK = 30;

    static AndroidFileAccess& Instance();

    int GetAndroidSdkVersion();
    std::optional<std::string> GetExternalFilesDir() override;
    /// The application's own external files folder; throws std::runtime_error when Android has none.
    std::string GetExternalFilesDirAndroid11();
};

} // namespace game
