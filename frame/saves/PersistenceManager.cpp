/*
 * Loads and saves the settings, progress and analytics files. A parsing load runs Read inside Try,
 * which turns most exceptions into an Outcome; a file that exists but fails goes through SetAside,
 * and the callback then gets null or, for the settings, a usable record. Saves pass through Write,
 * which refuses the names that SetAside put in protectedFiles. The settings stay in gameSettings,
 * where the small setters change them and rewrite the whole file, so LoadGameSettings should run
 * first. IsCalibrated starts the clock from which SaveGameStatus adds up the played time.
 */
#include "frame/saves/PersistenceManager.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/core/BuildConfig.h"
#include "frame/saves/DecryptionException.h"
#include "frame/saves/FileAccessHelper.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/saves/IOException.h"
#include "frame/saves/IOFileHelper.h"
#include "frame/saves/SettingsException.h"
#include "frame/text/LocalizationManager.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace game {

namespace {
// Field: the text was read the right way (it is a JSON object), but a value does not fit its key.
enum class Outcome { Ok, Missing, FormatOrJson, Field, Other };

// Result of one Try: the message stays empty on Ok and otherwise explains the failure for the log.
struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string message;
};

// The parser quotes what it read last; the bytes of a broken file have no place in the log.
std::string Shorten(const std::string& message) {
    // Without the marker, find returns npos and substr keeps the whole message.
    return message.substr(0, message.find("; last read"));
}

// Runs one read and sorts its failure the way the progress reader needs.
template <class F> Attempt Try(F&& read) {
    // The first matching handler wins, so std::exception must stay last: placed earlier, it would
    // swallow the cases that tell a missing file from a damaged one and that allow a second
    // attempt.
    try {
        read();
        return {};
    } catch (const SettingsException&) {
        throw; // a build without its key must not take the player's file for a broken one
    } catch (const IOException& e) {
        return {Outcome::Missing, e.what()};
    } catch (const DecryptionException& e) {
        // Only a Format failure suggests that the text was read the wrong way, which lets
        // LoadGameStatus try the other way; other kinds end the load.
        return {e.kind() == DecryptionException::Kind::Format ? Outcome::FormatOrJson : Outcome::Other,
                e.what()};
    } catch (const engine::BoundedJson::Error& e) {
        return {Outcome::FormatOrJson, e.what()};
    } catch (const nlohmann::json::exception& e) {
        return {Outcome::FormatOrJson, Shorten(e.what())};
    } catch (const JsonReader::FieldError& e) {
        // A root that is no object may be the other edition's text; a key's value is a damaged record.
        return {e.path().empty() ? Outcome::FormatOrJson : Outcome::Field, e.what()};
    } catch (const std::exception& e) {
        return {Outcome::Other, e.what()};
    }
}

std::string FloatText(float value) {
    // fmt prints the shortest text that reads back as the same float: 0.25f gives "0.25", where
    // std::to_string would give "0.250000".
    return fmt::format("{}", value);
}
} // namespace

// Both references are bound here for good, so the two objects must outlive this one.
PersistenceManager::PersistenceManager()
    : logManager(LogManager::Instance()), ioFileHelper(IOFileHelper::Instance()) {}

PersistenceManager& PersistenceManager::Instance() {
    return engine::Engine::Current().Local<PersistenceManager>();
}

std::optional<std::string> PersistenceManager::GetPersistentFilePath(const std::string& filename) const {
    return FileAccessHelper::Instance().GetFileAccess().GetDataDir() + "/" + filename +
           BuildConfig::GetVersionNameSuffix() + JSON_EXTENSION;
}

// The file name goes along as the last argument besides the text. Failures of either step leave as
// exceptions, so callers wrap this in Try.
template <class T> std::shared_ptr<T> PersistenceManager::Read(const std::string& filename, bool decrypt) {
    return ioFileHelper.Decrypt<T>(ReadRaw(filename), decrypt, filename);
}

std::string PersistenceManager::ReadRaw(const std::string& filename) {
    std::optional<std::string> path = GetPersistentFilePath(filename);
    // This is the one place where IOException leaves the function, which is why Try can take that
    // type to mean a missing file.
    if (!path || !ioFileHelper.DoesFileExists(*path))
        throw IOException(filename + " does not exist");
    try {
        return ioFileHelper.Read(*path);
    } catch (const IOException& e) {
        // It exists: a file that cannot be read is not a missing one, and must not be written over.
        throw std::runtime_error(e.what());
    }
}

template <class T>
bool PersistenceManager::Write(const T& content, const std::string& filename, bool encrypt) {
    std::optional<std::string> path = GetPersistentFilePath(filename);
    if (!path)
        return false;
    // This check comes before anything touches the path, so a protected file is neither moved nor
    // replaced by a save.
    if (std::find(protectedFiles.begin(), protectedFiles.end(), filename) != protectedFiles.end()) {
        engine::Log::Error(TAG,
                           "Not saving " + *path + ": the unreadable file there could not be moved aside");
        return false;
    }
    // A folder at the name would make every save fail: it goes aside like an unreadable file.
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is not treated as a folder. The
    // error_code overload reports a failed lookup without throwing, and the save then simply goes
    // on.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(*path, error))) {
        if (std::optional<std::string> aside = ioFileHelper.MoveAside(*path))
            engine::Log::Warning(TAG, *path + " is a folder; moved aside to " + *aside);
    }
    return ioFileHelper.WriteJson(content, path, true, encrypt);
}

void PersistenceManager::RemoveLeftoverTemporaries() const {
    for (const char* filename : {GAME_SETTINGS_FILE, GAME_STATUS_FILE, GAME_ANALYTICS_FILE}) {
        std::optional<std::string> path = GetPersistentFilePath(filename);
        if (!path)
            continue;
        // Logs only when something was removed, so a normal start stays quiet.
        if (const int removed = engine::AtomicFile::RemoveLeftovers(*path); removed > 0)
            engine::Log::Info(
                TAG, fmt::format("Removed {} temporary file(s) of interrupted saves of {}", removed, *path));
    }
}

void PersistenceManager::SetAside(const std::string& filename, const std::string& reason) {
    std::optional<std::string> path = GetPersistentFilePath(filename);
    // With no file at the path there is nothing to keep, and the name must not become protected,
    // or later saves would be refused for no reason.
    if (!path || !ioFileHelper.DoesFileExists(*path))
        return;
    if (std::optional<std::string> aside = ioFileHelper.MoveAside(*path)) {
        engine::Log::Warning(TAG, *path + " cannot be read (" + reason + "); moved aside to " + *aside);
    } else {
        // Names are never taken off this list, so Write refuses this file for as long as this
        // object lives.
        protectedFiles.push_back(filename);
    }
}

// ----- settings

void PersistenceManager::LoadGameSettings(const GameSettingsCallback& callback) {
    std::shared_ptr<GameSettings> loaded;
    Attempt attempt = Try([&] { loaded = Read<GameSettings>(GAME_SETTINGS_FILE, false); });
    if (attempt.outcome == Outcome::Ok) {
        // Replaces the record held so far; callers that kept the older pointer no longer see later
        // changes.
        gameSettings = loaded;
        // The options are applied before the callback runs, so the callback already finds the
        // volumes and language in place.
        if (gameSettings->GameOptions)
            UpdateLoadedGameOptionsData(*gameSettings->GameOptions);
        logManager.LogInfo(TAG, "Device calibrated : " + FloatText(gameSettings->Latency));
        if (callback)
            callback(gameSettings);
        return;
    }
    // A file that does not parse is kept aside, then this is a first launch like a missing file.
    if (attempt.outcome != Outcome::Missing)
        SetAside(GAME_SETTINGS_FILE, attempt.message);
    logManager.LogWarning(TAG, attempt.message + " First launch, game never calibrated");
    // Must follow SetAside, because it may write a new settings file at once under the same name.
    // If settings are already in memory, it keeps them and the callback gets those.
    InitGameSettings();
    if (callback)
        callback(gameSettings);
}

void PersistenceManager::IsCalibrated(const std::function<void(bool)>& callback) {
    // Restarts the played-time clock, so time before this call is not added to the progress
    // record.
    timeSinceLastSaved = engine::Time::time();
    // Capturing by reference works because LoadGameSettings calls the lambda before it returns.
    LoadGameSettings([&](const std::shared_ptr<GameSettings>& settings) {
        if (callback)
            callback(settings != nullptr && settings->IsCalibrated);
    });
}

void PersistenceManager::InitGameSettings() {
    // Settings already held are never replaced by defaults; without this check a failed reload
    // would write an empty record over the player's choices.
    if (gameSettings)
        return;
    gameSettings = std::make_shared<GameSettings>();
    gameSettings->IsFirstLaunch = true;
    SaveGameSettings(*gameSettings);
}

void PersistenceManager::UpdateLoadedGameOptionsData(const GameOptions& loadedOptions) {
    // The reference is to the loaded asset itself, so these assignments change what its other
    // users read, not a copy.
    auto& data = engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    data.SfxVolume = loadedOptions.SfxVolume;
    data.MusicVolume = loadedOptions.MusicVolume;
    data.IsMenuMusicEnabled = loadedOptions.MenuMusic;
    data.Language = loadedOptions.Language;
    data.HasAskedForGamesPlatform = loadedOptions.HasAskedForGamesPlatform;
    data.IsGamesPlatformEnabled = loadedOptions.IsGamesPlatformEnabled;
    // Unknown means no language to apply, so the current one stays and no warning is logged.
    if (loadedOptions.Language == SystemLanguage::Unknown)
        return;
    LocalizationManager& localization = LocalizationManager::Instance();
    // A language the game has no file for would stop the start-up; the current one stays.
    if (!localization.IsSupported(loadedOptions.Language)) {
        logManager.LogWarning(TAG, "Saved language " +
                                       std::to_string(static_cast<int>(loadedOptions.Language)) +
                                       " is not supported");
        return;
    }
    localization.SetLanguage(loadedOptions.Language);
}

// Works without an earlier load by starting a new record. The first-launch flag is taken from the
// caller, so a calibration alone does not end the first launch.
void PersistenceManager::SaveCalibration(float latency, bool firstLaunch, int version) {
    if (!gameSettings)
        gameSettings = std::make_shared<GameSettings>();
    gameSettings->Latency = latency;
    gameSettings->IsCalibrated = true;
    gameSettings->IsFirstLaunch = firstLaunch;
    gameSettings->LastCalibrationVersion = version;
    SaveGameSettings(*gameSettings);
}

void PersistenceManager::SaveNotFirstLaunch() {
    // Skips the file write when the flag is already cleared, so repeated calls cost nothing.
    if (!gameSettings || !gameSettings->IsFirstLaunch)
        return;
    gameSettings->IsFirstLaunch = false;
    SaveGameSettings(*gameSettings);
}

// The first-launch flag hides the stored number: after SaveUsedVersion(12) this still returns -1
// until SaveNotFirstLaunch, or a calibration saved with firstLaunch false, clears the flag.
int PersistenceManager::GetSavedVersion() const {
    if (!gameSettings || gameSettings->IsFirstLaunch)
        return -1;
    return gameSettings->Version;
}

void PersistenceManager::SaveUsedVersion(int version) {
    if (!gameSettings)
        return;
    gameSettings->Version = version;
    SaveGameSettings(*gameSettings);
}

int PersistenceManager::GetLastCalibrationVersion() const {
    return gameSettings ? gameSettings->LastCalibrationVersion : 0;
}

std::optional<GameOptions> PersistenceManager::GetGameOptions() const {
    if (!gameSettings)
        return std::nullopt;
    return gameSettings->GameOptions;
}

// Stores the options in the settings only; the GameOptionsData asset is filled on loading, not
// here.
void PersistenceManager::SaveGameOptions(const GameOptions& gameOptions) {
    if (!gameSettings) {
        logManager.LogWarning(TAG, "Can't save the options before the settings are loaded");
        return;
    }
    gameSettings->GameOptions = gameOptions;
    SaveGameSettings(*gameSettings);
}

std::optional<RateUsInfo> PersistenceManager::GetRateUsInfo() const {
    if (!gameSettings)
        return std::nullopt;
    return gameSettings->RateUsInfo;
}

void PersistenceManager::SaveRateUsInfo(const RateUsInfo& rateUsInfo) {
    // Does nothing without loaded settings, so a caller cannot assume that the record can be read
    // back.
    if (!gameSettings)
        return;
    gameSettings->RateUsInfo = rateUsInfo;
    SaveGameSettings(*gameSettings);
}

// Writes the record it is given and does not store it in gameSettings. Settings are written
// unencrypted, matching the false that LoadGameSettings passes to Read. A failed write leaves the
// changes in memory, and the next save tries them again.
void PersistenceManager::SaveGameSettings(const GameSettings& settings) {
    if (Write(settings, GAME_SETTINGS_FILE, false))
        logManager.LogInfo(TAG, "Saved game settings with latency " + FloatText(settings.Latency));
}

// ----- progress and analytics

void PersistenceManager::LoadGameStatus(const GameStatusCallback& callback) {
    const bool decrypt = BuildConfig::HasEncryptionEnabled();
    std::shared_ptr<GameStatus> status;
    Attempt attempt = Try([&] { status = Read<GameStatus>(GAME_STATUS_FILE, decrypt); });
    if (attempt.outcome == Outcome::FormatOrJson) {
        // Written by an edition with the other setting, perhaps.
        logManager.LogWarning(TAG, attempt.message + " Coundn't decrypt, try without decryption");
        // Overwrites the first result, so the checks below judge this second read alone. With
        // encryption enabled, a plain JSON file that fails the first read is loaded here with
        // decrypt false; the next SaveGameStatus writes it encrypted.
        attempt = Try([&] { status = Read<GameStatus>(GAME_STATUS_FILE, !decrypt); });
    }
    if (attempt.outcome == Outcome::Ok) {
        logManager.LogInfo(TAG, "Loaded game status");
        if (callback)
            callback(status);
        return;
    }
    // Reached after both ways failed, or at once for a Field or Other failure, which the other way
    // would not cure.
    if (attempt.outcome != Outcome::Missing)
        SetAside(GAME_STATUS_FILE, attempt.message);
    logManager.LogWarning(TAG, attempt.message + " No game saved!");
    if (callback)
        callback(nullptr);
}

void PersistenceManager::SaveGameStatus(GameStatus& gameStatus) {
    const float now = engine::Time::time();
    // Despite its name, timeSinceLastSaved holds a moment, not a duration: with 100 stored and now
    // at 160, 60 seconds are added to the caller's record.
    gameStatus.TotalPlayedTimeInSeconds += now - timeSinceLastSaved;
    // Moves on even if the write below fails: the record already holds this interval, and the next
    // save must not add it twice.
    timeSinceLastSaved = now;
    if (Write(gameStatus, GAME_STATUS_FILE, BuildConfig::HasEncryptionEnabled()))
        logManager.LogInfo(TAG, "Saved game status");
}

void PersistenceManager::LoadEncryptedGameStatus(const RawGameStatusCallback& callback) {
    std::string raw;
    // The text is neither decrypted nor parsed, so damaged content reaches the callback as it is.
    // A failed read is not set aside here; missing and unreadable files both give nullopt.
    Attempt attempt = Try([&] { raw = ReadRaw(GAME_STATUS_FILE); });
    if (attempt.outcome == Outcome::Ok) {
        logManager.LogInfo(TAG, "Loaded raw game status");
        if (callback)
            callback(std::move(raw));
        return;
    }
    logManager.LogWarning(TAG, attempt.message + " No game saved!");
    if (callback)
        callback(std::nullopt);
}

void PersistenceManager::LoadGameAnalytics(const GameAnalyticsCallback& callback) {
    std::shared_ptr<GameAnalytics> analytics;
    // Analytics are written unencrypted in every edition, so one attempt is enough and no second
    // way is tried.
    Attempt attempt = Try([&] { analytics = Read<GameAnalytics>(GAME_ANALYTICS_FILE, false); });
    if (attempt.outcome == Outcome::Ok) {
        logManager.LogInfo(TAG, "Loaded game analytics");
        if (callback)
            callback(analytics);
        return;
    }
    if (attempt.outcome != Outcome::Missing)
        SetAside(GAME_ANALYTICS_FILE, attempt.message);
    logManager.LogWarning(TAG, attempt.message + " No game saved!");
    if (callback)
        callback(nullptr);
}

// Leaves the played-time clock alone; only SaveGameStatus and IsCalibrated move it.
void PersistenceManager::SaveGameAnalytics(const GameAnalytics& gameAnalytics) {
    if (Write(gameAnalytics, GAME_ANALYTICS_FILE, false))
        logManager.LogInfo(TAG, "Saved game Analytics");
}

} // namespace game
