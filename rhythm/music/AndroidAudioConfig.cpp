/*
 * Asks the platform bridge at each query and keeps no answer here; a std::exception on the way
 * becomes a logged warning and a fallback value.
 */
#include "rhythm/music/AndroidAudioConfig.h"

#include "engine/core/Engine.h"
#include "engine/platform/AndroidBridge.h"
#include "frame/core/AndroidUtils.h"
#include "frame/core/LogManager.h"

#include <exception>
#include <vector>

namespace game {

AndroidAudioConfig& AndroidAudioConfig::Instance() {
    return engine::Engine::Current().Local<AndroidAudioConfig>();
}

int AndroidAudioConfig::GetVolume() {
    try {
        return engine::AndroidBridge::Current().GetMusicStreamVolume();
    } catch (const std::exception& e) {
        LogManager::Instance().LogWarning(TAG, std::string("Could not read the music volume: ") + e.what());
        // Stream volumes start at 0, so -1 cannot be mistaken for silence.
        return -1;
    }
}

AudioDeviceType AndroidAudioConfig::GetAudioDeviceType() {
    using Bridge = engine::AndroidBridge;
    try {
        Bridge& bridge = Bridge::Current();
        if (AndroidUtils::GetSDKInt() > LAST_SDK_WITHOUT_DEVICE_LIST) {
            // The list's order decides: speaker, wired headset, A2DP gives WIRED. Types other than
            // the four tested are passed over, so a list without them ends as BUILTIN.
            for (int type : bridge.GetOutputDeviceTypes()) {
                if (type == Bridge::TYPE_BLUETOOTH_SCO || type == Bridge::TYPE_BLUETOOTH_A2DP)
                    return AudioDeviceType::BLUETOOTH;
                if (type == Bridge::TYPE_WIRED_HEADSET || type == Bridge::TYPE_WIRED_HEADPHONES)
                    return AudioDeviceType::WIRED;
            }
            return AudioDeviceType::BUILTIN;
        }
        // Wired is asked first, so it wins when both are on; the list above goes by its own order
        // instead.
        if (bridge.IsWiredHeadsetOn())
            return AudioDeviceType::WIRED;
        if (bridge.IsBluetoothScoOn())
            return AudioDeviceType::BLUETOOTH;
        return AudioDeviceType::BUILTIN;
    } catch (const std::exception& e) {
        LogManager::Instance().LogWarning(TAG, std::string("Could not read the audio output: ") + e.what());
        return AudioDeviceType::UNKNOWN;
    }
}

} // namespace game
