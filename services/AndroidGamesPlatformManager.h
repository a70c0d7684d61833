#pragma once
// The games-platform manager the provider hands out: it signs in through the phone's games-platform
// service (engine::GamesPlatformService; on a desktop its stand-in). The build setting SETTING
// ("on" unless it says "off"; the environment variable SETTING_VARIABLE overrides it) turns the
// platform off: then it is not allowed, as in the research and alternative-store editions.

#include "frame/services/AbstractGamesPlatformManager.h"

namespace game {

class AndroidGamesPlatformManager : public AbstractGamesPlatformManager {
public:
    static constexpr const char* TAG = "AndroidGamesPlatformManager";
    static constexpr const char* SETTING = "gamesPlatform";
    static constexpr const char* SETTING_VARIABLE = "HALLOWGRIT_GAMES_PLATFORM";

    static AndroidGamesPlatformManager& Instance();

    /// Every call signs in again; a platform that is not allowed answers false at once.
    void LogIn(engine::Component* host, LogInCallback callback) override;
    void LogOut() override;
    bool IsGamesPlatformAllowed() const override;
    std::string GetLocalUserName() const override;

    /// Whether the build setting leaves the games platform on.
    static bool IsSwitchedOn();

protected:
    bool IsLocalUserAuthenticated() const override;
};

} // namespace game
