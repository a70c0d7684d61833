#pragma once
// The games-platform manager the provider hands out. No games-platform service is reachable from
// this build, so it reports the platform as not allowed: nothing signs in, the level never asks
// the player, no score is posted and the recap shows no rank. A sign-in request fails at once.

#include "frame/services/AbstractGamesPlatformManager.h"

namespace game {

class AndroidGamesPlatformManager : public AbstractGamesPlatformManager {
public:
    static constexpr const char* TAG = "AndroidGamesPlatformManager";

    static AndroidGamesPlatformManager& Instance();

    void LogIn(engine::Component* host, LogInCallback callback) override;
    void LogOut() override;
    bool IsGamesPlatformAllowed() const override { return false; }

protected:
    bool IsLocalUserAuthenticated() const override { return false; }
};

} // namespace game
