/*
 * Answers a load with null before the call returns, without asking any service; an empty callback
 * is skipped.
 */
#include "services/IOSCloudStorageManager.h"

#include "engine/core/Engine.h"
#include "frame/saves/GameStatus.h"

namespace game {

IOSCloudStorageManager& IOSCloudStorageManager::Instance() {
    return engine::Engine::Current().Local<IOSCloudStorageManager>();
}

void IOSCloudStorageManager::LoadGameStatusFromCloud(GameStatusCallback callback) {
    if (callback)
        callback(nullptr);
}

} // namespace game
