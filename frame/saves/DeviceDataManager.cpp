#include "frame/saves/DeviceDataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace game {

DeviceDataManager::DeviceDataManager() : deviceData(engine::DataAssets::Load<DeviceData>(DeviceData::NAME)) {
    // The drawable screen in pixels, as the camera sees it.
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    deviceData.ScreenSize = engine::Vec2(width, height);
    deviceData.ScreenRatio = height > 0.0f ? width / height : 0.0f;
}

DeviceDataManager& DeviceDataManager::Instance() {
    return engine::Engine::Current().Local<DeviceDataManager>();
}

void DeviceDataManager::SetInGameMargins(float topMargin, float bottomMargin) {
    deviceData.InGameTopMargin = topMargin;
    deviceData.InGameBottomMargin = bottomMargin;
}

} // namespace game
