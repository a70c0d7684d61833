/*
 * Answers whether the games platform may be used, from the build's kind, the player's switch and
 * the login state. The choices are held twice: in a data asset that the queries read, and in the
 * saved options that the Save methods also write. HasAskedForGamesPlatform loads the asset on
 * first use; until then the const queries report the platform as disabled.
 */
#include "frame/services/AbstractGamesPlatformManager.h"

#include "engine/assets/DataAssets.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/LogManager.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/text/LocalizationManager.h"

namespace game {

AbstractGamesPlatformManager::AbstractGamesPlatformManager()
    : logManager(LogManager::Instance()), persistenceManager(PersistenceManager::Instance()) {}

bool AbstractGamesPlatformManager::IsGamesPlatformAllowed() const {
    // Either kind of build rules the platform out by itself, whatever the player chose.
    return !BuildConfig::IsVeltraneVersion() && !BuildConfig::IsAlternativeStoreVersion();
}

bool AbstractGamesPlatformManager::HasAskedForGamesPlatform() {
    if (gameOptionsData == nullptr)
        gameOptionsData = &engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    return gameOptionsData->HasAskedForGamesPlatform;
}

bool AbstractGamesPlatformManager::IsGamesPlatformEnabled() const {
    return gameOptionsData != nullptr && gameOptionsData->IsGamesPlatformEnabled;
}

bool AbstractGamesPlatformManager::IsGamesPlatformAvailable() const {
    return IsGamesPlatformAllowed() && IsGamesPlatformEnabled();
}

bool AbstractGamesPlatformManager::IsAuthenticated() const {
    return IsGamesPlatformAllowed() && IsGamesPlatformEnabled() && IsLocalUserAuthenticated();
}

bool AbstractGamesPlatformManager::ShouldAutoConnect() {
    // HasAskedForGamesPlatform must come first: it loads the asset that the later tests read, and
    // with a null pointer IsGamesPlatformEnabled would give false. A player who was asked, has the
    // switch on and is not logged in gets true on an allowed build.
    return HasAskedForGamesPlatform() && !IsAuthenticated() && IsGamesPlatformAllowed() &&
           IsGamesPlatformEnabled();
}

void AbstractGamesPlatformManager::SetGamesPlatformEnabled(bool enabled) {
    // The test also loads the asset, so the pointer is valid in the body. Before the player has
    // been asked, the asset's switch is left alone.
    if (HasAskedForGamesPlatform())
        gameOptionsData->IsGamesPlatformEnabled = enabled;
}

void AbstractGamesPlatformManager::SaveGamesPlatformEnabled(bool enabled) {
    SetGamesPlatformEnabled(enabled);
    // The argument of value_or is built either way, so CreateGameOptions runs even when saved
    // options exist; its result is used only when there are none.
    GameOptions options = persistenceManager.GetGameOptions().value_or(CreateGameOptions());
    options.IsGamesPlatformEnabled = enabled;
    persistenceManager.SaveGameOptions(options);
}

void AbstractGamesPlatformManager::SaveHasAskedForGamesPlatform(bool asked) {
    // Called for its side effect of loading the asset, which the next line dereferences; the
    // answer is not needed.
    HasAskedForGamesPlatform();
    gameOptionsData->HasAskedForGamesPlatform = asked;
    GameOptions options = persistenceManager.GetGameOptions().value_or(CreateGameOptions());
    options.HasAskedForGamesPlatform = asked;
    persistenceManager.SaveGameOptions(options);
}

GameOptions AbstractGamesPlatformManager::CreateGameOptions() const {
    // This const method cannot fill the pointer, so it reads the asset directly when none is held
    // yet.
    const GameOptionsData& data = gameOptionsData != nullptr
                                      ? *gameOptionsData
                                      : engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    GameOptions options;
    options.SfxVolume = data.SfxVolume;
    options.MusicVolume = data.MusicVolume;
    options.MenuMusic = data.IsMenuMusicEnabled;
    options.HasAskedForGamesPlatform = data.HasAskedForGamesPlatform;
    options.IsGamesPlatformEnabled = data.IsGamesPlatformEnabled;
    options.Language = LocalizationManager::Instance().Language();
    return options;
}

void AbstractGamesPlatformManager::OnLogInRequestDone(bool success, const LogInCallback& callback) {
    if (success)
        logManager.LogInfo(TAG, "Authenticated to games platform");
    else
        logManager.LogError(TAG, "Failed to authenticate to games platform");
    // The callback is optional and hears of failure too, as false.
    if (callback)
        callback(success);
}

} // namespace game
