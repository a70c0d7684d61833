#pragma once
// The Android SDK level of the device (the audio configuration reads it).

namespace game {

class AndroidUtils {
public:
    static int GetSDKInt();
    static bool IsSDKEqualOrAbove(int minSdk);
};

} // namespace game
