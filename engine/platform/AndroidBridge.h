#pragma once
// The calls the game makes into Android's own classes (the SDK level, the application's external
// files directory, the external storage root), behind one narrow seam. The phone build provides
// an implementation over the Java bridge; the desktop one (DesktopAndroidBridge) answers from the
// desktop's folders. Called by the game's file-access service on the main thread.

#include <memory>
#include <optional>
#include <string>

namespace engine {

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    /// android.os.Build.VERSION.SDK_INT.
    virtual int GetSdkInt() = 0;
    /// The application's own external files directory (Context.getExternalFilesDir(null)), absolute;
    /// none when the storage is not available.
    virtual std::optional<std::string> GetExternalFilesDir() = 0;
    /// The external storage root (Environment.getExternalStorageDirectory()); none when there is none.
    virtual std::optional<std::string> GetExternalStorageDirectory() = 0;

    /// The run's bridge: the one installed with SetCurrent, else a DesktopAndroidBridge made on first use.
    static AndroidBridge& Current();
    /// Installs the run's bridge (a phone build at start-up, tests with a fake).
    static void SetCurrent(std::unique_ptr<AndroidBridge> bridge);
};

} // namespace engine
