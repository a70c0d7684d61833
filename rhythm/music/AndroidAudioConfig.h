#pragma once
// The audio output query on Android, through the platform bridge's audio service. Every failing
// call is caught: the volume then reads -1 and the output UNKNOWN.

#include "rhythm/music/AbstractAudioConfig.h"

namespace game {

class AndroidAudioConfig : public AbstractAudioConfig {
public:
    static constexpr const char* TAG = "AndroidAudioConfig";
    /// The last SDK level that has no output device list (Android 5.1).
    static constexpr int LAST_SDK_WITHOUT_DEVICE_LIST = 22;

    static AndroidAudioConfig& Instance();

    /// The music stream volume; -1 when the call fails.
    int GetVolume() override;
    /// Above SDK 22 the first Bluetooth or wired output of the device list, else BUILTIN; at 22 and
    /// below the wired-headset, then the Bluetooth SCO query. UNKNOWN when a call fails.
    AudioDeviceType GetAudioDeviceType() override;
};

} // namespace game
