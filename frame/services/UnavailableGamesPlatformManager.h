#pragma once
// What the provider hands out while start-up has installed no games platform (a lower layer used
// on its own, in a test): the platform is not allowed, nothing signs in, the level never asks
// the player, no score is posted and the recap shows no rank. A sign-in request fails at once.

#include "frame/services/AbstractGamesPlatformManager.h"

namespace game {

class UnavailableGamesPlatformManager : public AbstractGamesPlatformManager {
public:
    static constexpr const char* TAG = "UnavailableGamesPlatformManager";

    static UnavailableGamesPlatformManager& Instance();

    void LogIn(engine::Component* host, LogInCallback callback) override;
    void LogOut() override {}
    bool IsGamesPlatformAllowed() const override { return false; }

protected:
    bool IsLocalUserAuthenticated() const override { return false; }
};

} // namespace game
