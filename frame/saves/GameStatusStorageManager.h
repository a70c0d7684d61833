#pragma once
// The progression model's access point to the progress file. It also holds the games platform's
// saved game of the progress, but keeps it off (SAVE_ENABLED): progress is saved and loaded on the
// device only.

#include "frame/saves/IGameStatusStorageManagerListener.h"
#include "frame/saves/IPersistenceManager.h"

#include <memory>

namespace game {

class AbstractCloudStorageManager;
class AbstractGamesPlatformManager;

class GameStatusStorageManager {
public:
    /// When on, a signed-in player's progress is loaded from the saved game (merged with the local
    /// one) and copied there after each local save. The game ships with it off.
    static constexpr bool SAVE_ENABLED = false;
    /// The switch as this process has it: SAVE_ENABLED, unless a test turned it.
    static bool IsSaveEnabled();
    static void SetSaveEnabled(bool enabled);

    GameStatusStorageManager();
    static GameStatusStorageManager& Instance();

    /// Set by the progression model; told the result of every load.
    IGameStatusStorageManagerListener* Listener = nullptr;

    void LoadGameStatus();
    void SaveGameStatus(GameStatus& gameStatus);
    /// Whether the games platform is signed in.
    bool IsAuthenticated() const;

private:
    void LoadGameStatusFromDisk();
    void LoadGameStatusFromCloud();

    IPersistenceManager& persistenceManager;
    AbstractCloudStorageManager* cloudStorageManager;
    AbstractGamesPlatformManager& gamesPlatformManager;
};

} // namespace game
