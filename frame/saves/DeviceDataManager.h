#pragma once
// Keeps a few device measures in the "DeviceData" record: the camera's screen size and ratio, noted once,
// and the heads-up display's margins, which the level controls set and the enemy alerts read.

#include "frame/saves/DeviceData.h"

namespace game {

class DeviceDataManager {
public:
    DeviceDataManager();
    static DeviceDataManager& Instance();

    void SetInGameMargins(float topMargin, float bottomMargin);
    float GetInGameTopMargin() const { return deviceData.InGameTopMargin; }
    float GetInGameBottomMargin() const { return deviceData.InGameBottomMargin; }

private:
    DeviceData& deviceData;
};

} // namespace game
