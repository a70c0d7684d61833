/*
 * Connects the base class's log-in handling to the games-platform service. A log-in first asks
 * whether the platform is allowed, by the base class's rule and the build setting together, and
 * only then reaches the service; either way the result goes through OnLogInRequestDone.
 */
#include "services/AndroidGamesPlatformManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/GamesPlatformService.h"
#include "frame/core/BuildSettings.h"
#include "frame/core/LogManager.h"

namespace game {

AndroidGamesPlatformManager& AndroidGamesPlatformManager::Instance() {
    return engine::Engine::Current().Local<AndroidGamesPlatformManager>();
}

// A missing setting counts as on. The comparison is exact, so "Off" also switches the platform
// off, but with an error in the log. Nothing is remembered here, so the setting is looked up on
// each call.
bool AndroidGamesPlatformManager::IsSwitchedOn() {
    const std::optional<std::string> value = BuildSettings::Instance().Get(SETTING, SETTING_VARIABLE);
    if (!value || *value == "on")
        return true;
    if (*value != "off")
        LogManager::Instance().LogError(TAG,
                                        std::string("The setting \"") + SETTING +
                                            "\" is neither \"on\" nor \"off\"; the games platform stays off");
    return false;
}

bool AndroidGamesPlatformManager::IsGamesPlatformAllowed() const {
    // The base class's rule comes first: where it already refuses, the setting is not read and a
    // misspelt value is not logged.
    return AbstractGamesPlatformManager::IsGamesPlatformAllowed() && IsSwitchedOn();
}

void AndroidGamesPlatformManager::LogIn(engine::Component* /*host*/, LogInCallback callback) {
    if (!IsGamesPlatformAllowed()) {
        OnLogInRequestDone(false, callback);
        return;
    }
    // The service needs no client configuration on the desktop: saved games are always on.
    engine::GamesPlatformService::Instance().Authenticate(
        [this, callback](bool success) { OnLogInRequestDone(success, callback); });
}

void AndroidGamesPlatformManager::LogOut() {
    if (IsAuthenticated())
        engine::GamesPlatformService::Instance().SignOut();
}

// Passes on the service's own state, while LogOut and GetLocalUserName go through IsAuthenticated.
bool AndroidGamesPlatformManager::IsLocalUserAuthenticated() const {
    return engine::GamesPlatformService::Instance().IsAuthenticated();
}

std::string AndroidGamesPlatformManager::GetLocalUserName() const {
    return IsAuthenticated() ? engine::GamesPlatformService::Instance().LocalUserName() : std::string();
}

} // namespace game
