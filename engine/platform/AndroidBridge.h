#pragma once
// The calls the game makes into Android's own classes (the SDK level, the application's external
// files directory, the external storage root, the audio service), behind one narrow seam. The phone
// build provides an implementation over the Java bridge; the desktop one (DesktopAndroidBridge)
// answers from the desktop's folders and settable audio answers. Called by the game's file-access
// and audio-configuration services on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    // The audio service: the application context's getSystemService(Context.AUDIO_SERVICE). Each call
    // throws AndroidCallError when a Java call fails.

    /// Output types of android.media.AudioDeviceInfo.
    static constexpr int TYPE_BUILTIN_EARPIECE = 1;
    static constexpr int TYPE_BUILTIN_SPEAKER = 2;
    static constexpr int TYPE_WIRED_HEADSET = 3;
    static constexpr int TYPE_WIRED_HEADPHONES = 4;
    static constexpr int TYPE_BLUETOOTH_SCO = 7;
    static constexpr int TYPE_BLUETOOTH_A2DP = 8;

    /// getStreamVolume(AudioManager.STREAM_MUSIC), in the device's volume steps.
    virtual int GetMusicStreamVolume() = 0;
    /// getDevices(AudioManager.GET_DEVICES_OUTPUTS), each device's getType(), in the service's order
    /// (SDK level 23 and above).
    virtual std::vector<int> GetOutputDeviceTypes() = 0;
    /// isWiredHeadsetOn(), the query of SDK level 22 and below.
    virtual bool IsWiredHeadsetOn() = 0;
    /// isBluetoothScoOn(), the query of SDK level 22 and below.
    virtual bool IsBluetoothScoOn() = 0;

    // Runtime permissions ("android.permission.WRITE_EXTERNAL_STORAGE"). The system's dialog takes
    // the focus from the game while it shows; its answer also reaches `answer` on the main thread.

    /// Whether the player has granted the permission (now or at an earlier run).
    virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
    /// Shows the system's permission dialog.
    virtual void RequestUserPermission(const std::string& permission,
                                       std::function<void(bool granted)> answer) = 0;

    /// The run's bridge: the one installed with SetCurrent, else a DesktopAndroidBridge made on first use.
    static AndroidBridge& Current();
    /// Installs the run's bridge (a phone build at start-up, tests with a fake).
    static void SetCurrent(std::unique_ptr<AndroidBridge> bridge);
};

} // namespace engine
