#pragma once
// The progression model's access point to the progress file.

#include "frame/saves/IGameStatusStorageManagerListener.h"
#include "frame/saves/IPersistenceManager.h"

#include <memory>

namespace game {

class GameStatusStorageManager {
public:
    GameStatusStorageManager();
    static GameStatusStorageManager& Instance();

    /// Set by the progression model; told the result of every load.
    IGameStatusStorageManagerListener* Listener = nullptr;

    void LoadGameStatus();
    void SaveGameStatus(GameStatus& gameStatus);

private:
    void LoadGameStatusFromDisk();

    IPersistenceManager& persistenceManager;
};

} // namespace game
