#include "frame/saves/DeviceDataManager.h"

#include "engine/core/Engine.h"
#include "frame/cameras/ViewportUtils.h"

namespace game {

DeviceDataManager::DeviceDataManager() : deviceData(engine::DataAssets::Load<DeviceData>(DeviceData::NAME)) {
    // The camera's letterboxed picture, not the window: that is the screen the game draws on.
    const engine::Vec2 size = ViewportUtils::GetCameraScreenSize();
    deviceData.ScreenSize = size;
    deviceData.ScreenRatio = size.y > 0.0f ? size.x / size.y : 0.0f;
}

DeviceDataManager& DeviceDataManager::Instance() {
    return engine::Engine::Current().Local<DeviceDataManager>();
}

void DeviceDataManager::SetInGameMargins(float topMargin, float bottomMargin) {
    deviceData.InGameTopMargin = topMargin;
    deviceData.InGameBottomMargin = bottomMargin;
}

} // namespace game
