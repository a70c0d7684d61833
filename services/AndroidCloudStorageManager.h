#pragma once
// The saved game "Autosaved" of the games-platform service, holding the progress file's text as
// stored (enciphered unless the edition keeps it plain) as UTF-8 bytes, with the played time, a
// description and a cover picture of the screen. A load merges it with the local progress: the
// one with more played time wins, the saved game on a tie. Dormant while the progress store's
// switch is off (GameStatusStorageManager::SAVE_ENABLED, as the game ships).

#include "frame/services/AbstractCloudStorageManager.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class PersistenceManager;

class AndroidCloudStorageManager : public AbstractCloudStorageManager {
public:
    static constexpr const char* TAG = "AndroidCloudStorageManager";
    static constexpr const char* AUTO_SAVE_NAME = "Autosaved";

    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// The screen as a PNG, or nothing when it cannot be taken; what the running engine's renderer
    /// draws now unless a test says otherwise.
    using ScreenCapture = std::function<std::vector<uint8_t>()>;

    AndroidCloudStorageManager();
    static AndroidCloudStorageManager& Instance();

    void LoadGameStatusFromCloud(GameStatusCallback callback) override;
    void SaveGameStatusToCloud(const std::string& encryptedGameStatus,
                               std::chrono::milliseconds playedTime) override;

    /// The local progress unless the cloud one has at least as much played time; either may be null.
    std::shared_ptr<GameStatus> Merge(std::shared_ptr<GameStatus> local, std::shared_ptr<GameStatus> cloud);
    /// "Saved Game at " and the local date and time of `when`.
    static std::string Description(std::chrono::system_clock::time_point when);

    const std::string& AutoSaveName() const { return autoSaveName; }
    void SetClock(Clock clock) { this->clock = std::move(clock); }
    void SetScreenCapture(ScreenCapture capture) { screenCapture = std::move(capture); }

private:
    static std::vector<uint8_t> CaptureScreen();
    std::shared_ptr<GameStatus> DecryptCloudText(const std::string& text);

    PersistenceManager& persistenceManager;
    std::string autoSaveName = AUTO_SAVE_NAME;
    Clock clock = [] { return std::chrono::system_clock::now(); };
    ScreenCapture screenCapture = CaptureScreen;
};

} // namespace game
