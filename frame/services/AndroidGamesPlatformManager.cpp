#include "frame/services/AndroidGamesPlatformManager.h"

#include "engine/core/Engine.h"

namespace game {

AndroidGamesPlatformManager& AndroidGamesPlatformManager::Instance() {
    return engine::Engine::Current().Local<AndroidGamesPlatformManager>();
}

void AndroidGamesPlatformManager::LogIn(engine::Component* /*host*/, LogInCallback callback) {
    // No service to sign in to: the request fails at once, as a refused sign-in would.
    OnLogInRequestDone(false, callback);
}

void AndroidGamesPlatformManager::LogOut() {}

} // namespace game
