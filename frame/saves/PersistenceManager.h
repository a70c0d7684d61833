#pragma once
// The only reader and writer of the three save files in the persistent data folder: the settings
// ("gameSettings"), the progress ("gameStatus", enciphered unless the edition says otherwise) and
// the analytics ("gameAnalytics"); "_veltrane" follows the base name in the research edition. Each
// file holds one line of compact JSON (or its Base64 ciphertext) and is rewritten whole, atomically.
// Results come through callbacks, called before the call returns.
//
// A file that exists but cannot be read is renamed aside (".unreadable") before anything may be
// written in its place: the progress then loads as none, the settings as a first launch.

#include "frame/core/LogManager.h"
#include "frame/saves/GameOptions.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/IOFileHelper.h"
#include "frame/saves/IPersistenceManager.h"
#include "frame/saves/RateUsInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class PersistenceManager : public IPersistenceManager {
public:
    static constexpr const char* TAG = "PersistenceManager";
    static constexpr const char* GAME_SETTINGS_FILE = "gameSettings";
    static constexpr const char* GAME_STATUS_FILE = "gameStatus";
    static constexpr const char* GAME_ANALYTICS_FILE = "gameAnalytics";
    static constexpr const char* JSON_EXTENSION = ".json";

    using GameSettingsCallback = std::function<void(std::shared_ptr<GameSettings>)>;
    using RawGameStatusCallback = std::function<void(std::optional<std::string>)>;

    PersistenceManager();
    static PersistenceManager& Instance();

    // Settings.
    void LoadGameSettings(const GameSettingsCallback& callback);
    /// Notes the game time (the played time counts from here), loads the settings and answers
    /// whether a calibration or latency entry was saved.
    void IsCalibrated(const std::function<void(bool)>& callback);
    void SaveCalibration(float latency, bool firstLaunch, int version);
    void SaveNotFirstLaunch();
    /// -1 without settings or on a first launch.
    int GetSavedVersion() const;
    void SaveUsedVersion(int version);
    int GetLastCalibrationVersion() const;
    /// None until options were saved once.
    std::optional<GameOptions> GetGameOptions() const;
    void SaveGameOptions(const GameOptions& gameOptions);
    std::optional<RateUsInfo> GetRateUsInfo() const;
    void SaveRateUsInfo(const RateUsInfo& rateUsInfo);
    void SaveGameSettings(const GameSettings& gameSettings);

    // Progress and analytics.
    void LoadGameAnalytics(const GameAnalyticsCallback& callback) override;
    void LoadGameStatus(const GameStatusCallback& callback) override;
    void SaveGameStatus(GameStatus& gameStatus) override;
    void SaveGameAnalytics(const GameAnalytics& gameAnalytics) override;
    /// The progress file's text as stored (for the cloud copy), or none.
    void LoadEncryptedGameStatus(const RawGameStatusCallback& callback);

    /// Removes what interrupted saves of the three files left beside them (their temporary files),
    /// once at start-up.
    void RemoveLeftoverTemporaries() const;

    /// The data folder + base name + edition suffix + ".json".
    std::optional<std::string> GetPersistentFilePath(const std::string& filename) const;
    /// The settings last loaded or created, or null.
    std::shared_ptr<GameSettings> GetLoadedGameSettings() const { return gameSettings; }

private:
    template <class T> std::shared_ptr<T> Read(const std::string& filename, bool decrypt);
    std::string ReadRaw(const std::string& filename);
    /// False when the file was not written (the reason is logged).
    template <class T> bool Write(const T& content, const std::string& filename, bool encrypt);
    void InitGameSettings();
    void UpdateLoadedGameOptionsData(const GameOptions& loadedOptions);
    /// Moves an unreadable file aside; while it cannot be moved, that file is never overwritten.
    void SetAside(const std::string& filename, const std::string& reason);

    LogManager& logManager;
    IOFileHelper& ioFileHelper;
    std::shared_ptr<GameSettings> gameSettings;
    /// Game time at the last progress save or start-up check.
    float timeSinceLastSaved = 0.0f;
    /// Base names whose unreadable file could not be moved aside.
    std::vector<std::string> protectedFiles;
};

} // namespace game
