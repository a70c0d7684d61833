#pragma once
// The games-platform sign-in rules and the player's saved choice (asked, enabled). The concrete
// manager signs in through the platform's service; GamesPlatformManagerProvider hands it out.
//
// The choice lives in the "GameOptionsData" asset, loaded on the first HasAskedForGamesPlatform
// call, and in the saved options of the settings file.

#include "frame/saves/GameOptions.h"

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace game {

class GameOptionsData;
class LogManager;
class PersistenceManager;

class AbstractGamesPlatformManager {
public:
    static constexpr const char* TAG = "AbstractGamesPlatformManager";

    using LogInCallback = std::function<void(bool success)>;

    AbstractGamesPlatformManager();
    virtual ~AbstractGamesPlatformManager() = default;

    /// Raised by sign-ins that count their attempts; the options screen reads it.
    int LoginAttempt = 0;
    /// Set by implementations that may authenticate only once; nothing reads it.
    bool CanOnlyCallAuthenticateOnce = false;

    /// The result reaches the callback, possibly before the call returns.
    virtual void LogIn(engine::Component* host, LogInCallback callback) = 0;
    virtual void LogOut() = 0;

    /// False in the research and alternative-store editions.
    virtual bool IsGamesPlatformAllowed() const;
    /// Loads the options asset if not yet loaded.
    bool HasAskedForGamesPlatform();
    /// False while the options asset is not loaded.
    bool IsGamesPlatformEnabled() const;
    /// Allowed and enabled, whether signed in or not.
    bool IsGamesPlatformAvailable() const;
    /// Allowed, enabled and signed in.
    bool IsAuthenticated() const;
    /// Asked, not signed in, allowed and enabled.
    bool ShouldAutoConnect();
    /// Only once the player has been asked.
    void SetGamesPlatformEnabled(bool enabled);
    void SaveGamesPlatformEnabled(bool enabled);
    void SaveHasAskedForGamesPlatform(bool asked);
    GameOptions CreateGameOptions() const;
    void OnLogInRequestDone(bool success, const LogInCallback& callback);

    /// The signed-in player's display name; empty when nobody is signed in.
    virtual std::string GetLocalUserName() const { return {}; }

protected:
    /// Whether the platform's service has an authenticated local user.
    virtual bool IsLocalUserAuthenticated() const = 0;

    GameOptionsData* gameOptionsData = nullptr;
    LogManager& logManager;
    PersistenceManager& persistenceManager;
};

} // namespace game
