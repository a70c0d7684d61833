/*
 * Chooses the games-platform manager anew on each call, so a change of replacement or lookup shows
 * at the next request, not in references already held.
 */
#include "frame/services/GamesPlatformManagerProvider.h"

#include "engine/core/Engine.h"
#include "frame/services/UnavailableGamesPlatformManager.h"

namespace game {

GamesPlatformManagerProvider& GamesPlatformManagerProvider::Instance() {
    return engine::Engine::Current().Local<GamesPlatformManagerProvider>();
}

AbstractGamesPlatformManager& GamesPlatformManagerProvider::GetGamesPlatformManager() {
    if (replacement != nullptr)
        return *replacement;
    if (installed)
        return installed();
    return UnavailableGamesPlatformManager::Instance();
}

} // namespace game
