#pragma once
// The games platform's saved game of the player's progress: the progress text as stored on the
// device, with the played time. The progress store holds one (CloudStorageProvider) but keeps it
// switched off (GameStatusStorageManager::SAVE_ENABLED).

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace game {

class GameStatus;
class IOFileHelper;
class LogManager;

class AbstractCloudStorageManager {
public:
    using GameStatusCallback = std::function<void(std::shared_ptr<GameStatus>)>;

    AbstractCloudStorageManager();
    virtual ~AbstractCloudStorageManager() = default;

    /// The saved progress merged with the local one (more played time wins), or null.
    virtual void LoadGameStatusFromCloud(GameStatusCallback callback) = 0;
    /// `encryptedGameStatus` is the progress file's text as stored.
    virtual void SaveGameStatusToCloud(const std::string& encryptedGameStatus,
                                       std::chrono::milliseconds playedTime) = 0;

protected:
    IOFileHelper& ioFileHelper;
    LogManager& logManager;
};

} // namespace game
