#include "frame/saves/GameStatusStorageManager.h"

#include "engine/core/Engine.h"
#include "frame/saves/PersistenceManager.h"

namespace game {

GameStatusStorageManager::GameStatusStorageManager() : persistenceManager(PersistenceManager::Instance()) {}

GameStatusStorageManager& GameStatusStorageManager::Instance() {
    return engine::Engine::Current().Local<GameStatusStorageManager>();
}

void GameStatusStorageManager::LoadGameStatus() {
    LoadGameStatusFromDisk();
}

void GameStatusStorageManager::LoadGameStatusFromDisk() {
    persistenceManager.LoadGameStatus([this](std::shared_ptr<GameStatus> gameStatus) {
        if (Listener != nullptr)
            Listener->OnGameStatusLoaded(std::move(gameStatus));
    });
}

void GameStatusStorageManager::SaveGameStatus(GameStatus& gameStatus) {
    persistenceManager.SaveGameStatus(gameStatus);
}

} // namespace game
