/*
 * Routes loading and saving of the progress between the device and the games platform's saved
 * game. Each load ends in the Listener's OnGameStatusLoaded, whichever source served it. A save
 * goes to the persistence manager first and is copied to the cloud only when the switch is on, a
 * cloud manager exists and the player is signed in.
 */
#include "frame/saves/GameStatusStorageManager.h"

#include "engine/core/Engine.h"
#include "frame/saves/GameStatus.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/services/AbstractCloudStorageManager.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/CloudStorageProvider.h"
#include "frame/services/GamesPlatformManagerProvider.h"

#include <chrono>
#include <cmath>

namespace game {

GameStatusStorageManager::GameStatusStorageManager()
    : persistenceManager(PersistenceManager::Instance()),
      cloudStorageManager(CloudStorageProvider::Instance().GetCloudStorageProvider()),
      gamesPlatformManager(GamesPlatformManagerProvider::Instance().GetGamesPlatformManager()) {}

GameStatusStorageManager& GameStatusStorageManager::Instance() {
    return engine::Engine::Current().Local<GameStatusStorageManager>();
}

namespace {
// A static local, so the switch is shared by the whole process and not tied to one manager
// instance.
bool& SaveSwitch() {
    static bool enabled = GameStatusStorageManager::SAVE_ENABLED;
    return enabled;
}
} // namespace

bool GameStatusStorageManager::IsSaveEnabled() {
    return SaveSwitch();
}

void GameStatusStorageManager::SetSaveEnabled(bool enabled) {
    SaveSwitch() = enabled;
}

bool GameStatusStorageManager::IsAuthenticated() const {
    return gamesPlatformManager.IsAuthenticated();
}

void GameStatusStorageManager::LoadGameStatus() {
    // With the switch off, as it starts, the test stops at its first part and the disk is used.
    if (IsSaveEnabled() && cloudStorageManager != nullptr && IsAuthenticated())
        LoadGameStatusFromCloud();
    else
        LoadGameStatusFromDisk();
}

void GameStatusStorageManager::LoadGameStatusFromDisk() {
    // Listener is looked up when the result arrives, not when the load starts. With none set, the
    // result is dropped.
    persistenceManager.LoadGameStatus([this](std::shared_ptr<GameStatus> gameStatus) {
        if (Listener != nullptr)
            Listener->OnGameStatusLoaded(std::move(gameStatus));
    });
}

void GameStatusStorageManager::LoadGameStatusFromCloud() {
    cloudStorageManager->LoadGameStatusFromCloud([this](std::shared_ptr<GameStatus> gameStatus) {
        if (Listener != nullptr)
            Listener->OnGameStatusLoaded(std::move(gameStatus));
    });
}

void GameStatusStorageManager::SaveGameStatus(GameStatus& gameStatus) {
    persistenceManager.SaveGameStatus(gameStatus);
    if (IsSaveEnabled() && cloudStorageManager != nullptr && IsAuthenticated()) {
        // Seconds become whole milliseconds, rounded to the nearest: 12.3456 s gives 12346 ms. The
        // widening to double comes before the multiplication, to keep the product precise.
        const auto playedTime = std::chrono::milliseconds(static_cast<long long>(
            std::llround(static_cast<double>(gameStatus.TotalPlayedTimeInSeconds) * 1000.0)));
        // The cloud gets the encrypted text from the persistence manager, not the record itself,
        // so the local save has to come first. Without a text nothing is uploaded.
        PersistenceManager::Instance().LoadEncryptedGameStatus(
            [this, playedTime](std::optional<std::string> raw) {
                if (raw)
                    cloudStorageManager->SaveGameStatusToCloud(*raw, playedTime);
            });
    }
}

} // namespace game
