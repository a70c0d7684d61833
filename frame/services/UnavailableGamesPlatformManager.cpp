/*
 * Answers a sign-in request with an immediate failure, sent through the base class's completion
 * step rather than straight to the callback.
 */
#include "frame/services/UnavailableGamesPlatformManager.h"

#include "engine/core/Engine.h"

namespace game {

UnavailableGamesPlatformManager& UnavailableGamesPlatformManager::Instance() {
    return engine::Engine::Current().Local<UnavailableGamesPlatformManager>();
}

void UnavailableGamesPlatformManager::LogIn(engine::Component* /*host*/, LogInCallback callback) {
    OnLogInRequestDone(false, callback);
}

} // namespace game
