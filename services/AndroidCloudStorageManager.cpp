/*
 * Saves and loads the progress as a chain of asynchronous service calls. A save opens the saved
 * game, builds its description and cover, and commits the bytes. A load opens the same game, reads
 * its bytes, fetches the local progress from the persistence manager, decrypts the cloud text and
 * hands the winner of Merge to the caller. Both directions share autoSaveName, which a successful
 * load replaces with the name the service reports. A load that fails on the way to the bytes
 * answers null instead of the local progress.
 */
#include "services/AndroidCloudStorageManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/GamesPlatformService.h"
#include "engine/render/Renderer.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/LogManager.h"
#include "frame/saves/GameStatus.h"
#include "frame/saves/IOFileHelper.h"
#include "frame/saves/PersistenceManager.h"

#include <ctime>
#include <exception>

namespace game {

namespace {
using Service = engine::GamesPlatformService;
}

AndroidCloudStorageManager::AndroidCloudStorageManager()
    : persistenceManager(PersistenceManager::Instance()) {}

AndroidCloudStorageManager& AndroidCloudStorageManager::Instance() {
    return engine::Engine::Current().Local<AndroidCloudStorageManager>();
}

// The date and time take 19 characters for a four-digit year, so with the terminator they fill 20
// of the 32 bytes. localtime_r writes into the caller's own structure and not into the C library's
// shared one.
std::string AndroidCloudStorageManager::Description(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string("Saved Game at ") + text;
}

// An empty result stands for "no picture", which the save step tests for, so a run without a
// renderer still saves its progress.
std::vector<uint8_t> AndroidCloudStorageManager::CaptureScreen() {
    engine::Renderer* renderer = engine::Renderer::Instance();
    return renderer != nullptr ? renderer->CapturePng() : std::vector<uint8_t>{};
}

// The caller gets no result: a failed open ends the save quietly, and the outcome of the commit
// goes to the log only.
void AndroidCloudStorageManager::SaveGameStatusToCloud(const std::string& encryptedGameStatus,
                                                       std::chrono::milliseconds playedTime) {
    logManager.LogInfo(TAG, "Saving progress to the cloud...");
    // The service may answer later: the steps keep copies of what they need.
    Service::Instance().OpenSavedGame(
        autoSaveName, [this, encryptedGameStatus, playedTime](Service::Status status,
                                                              const Service::SavedGameMetadata& game) {
            if (status != Service::Status::Success)
                return;
            logManager.LogInfo(TAG, "Saving to " + game.name);
            Service::SavedGameUpdate update;
            // The service takes whole milliseconds, so 90 seconds of play are passed as 90000.
            update.playedTimeMillis = playedTime.count();
            update.description = Description(clock());
            // An empty function may be set as the capture; calling it would throw, so the cover
            // then simply stays empty. The picture is taken when the service has opened the game,
            // not when the save was requested.
            if (screenCapture)
                update.coverPng = screenCapture();
            if (!update.coverPng.empty()) {
                logManager.LogInfo(TAG, "Captured screen: " + std::to_string(update.coverPng.size()) +
                                            " bytes of PNG");
                logManager.LogInfo(TAG, "Save image of length " + std::to_string(update.coverPng.size()));
            } else {
                logManager.LogInfo(TAG, "No image available");
            }
            // UTF-8 bytes as they are: an unciphered progress may hold any text.
            const std::vector<uint8_t> data(encryptedGameStatus.begin(), encryptedGameStatus.end());
            // The description is copied into the callback because update lives only until the
            // enclosing callback returns, while the commit may answer later.
            Service::Instance().CommitSavedGame(
                game, data, update, [this, description = update.description](Service::Status committed) {
                    if (committed == Service::Status::Success)
                        logManager.LogInfo(TAG, "Game " + description + " written");
                    else
                        logManager.LogWarning(TAG, std::string("Error saving game: ") +
                                                       Service::StatusName(committed));
                });
        });
}

// Every path through the callbacks ends in one call of answer, and the early ones return straight
// after it so that the caller is not answered twice.
void AndroidCloudStorageManager::LoadGameStatusFromCloud(GameStatusCallback callback) {
    logManager.LogInfo(TAG, "Loading game progress from the cloud.");
    // Wraps the callback so that the steps below need not test it; with an empty one the load
    // still runs and its result is dropped.
    auto answer = [callback](std::shared_ptr<GameStatus> gameStatus) {
        if (callback)
            callback(std::move(gameStatus));
    };
    Service::Instance().OpenSavedGame(autoSaveName, [this, answer](Service::Status status,
                                                                   const Service::SavedGameMetadata& game) {
        if (status != Service::Status::Success) {
            logManager.LogWarning(TAG, std::string("Error opening game: ") + Service::StatusName(status));
            answer(nullptr);
            return;
        }
        // Later loads and saves open the game under this name, no longer under the one the object
        // started with.
        autoSaveName = game.name;
        Service::Instance().ReadSavedGame(game, [this, answer](Service::Status read,
                                                               const std::vector<uint8_t>& data) {
            if (read != Service::Status::Success) {
                logManager.LogWarning(TAG, std::string("Error reading game: ") + Service::StatusName(read));
                answer(nullptr);
                return;
            }
            logManager.LogInfo(TAG, std::string("SaveGameLoaded, success=") + Service::StatusName(read));
            // Tested before decrypting, since an opened game without content is an ordinary case
            // and should not show up as a decryption warning.
            if (data.empty()) {
                logManager.LogInfo(TAG, "No data saved to the cloud yet...");
                answer(nullptr);
                return;
            }
            logManager.LogInfo(TAG, "Decoding cloud data from bytes.");
            // Mirrors the save, which stored one byte per char: the text comes back unchanged,
            // with no character conversion.
            const std::string text(data.begin(), data.end());
            logManager.LogInfo(TAG, "Merging with existing game progress.");
            // The local progress is read last, once there are cloud bytes to compare it with. The
            // text is captured by value because data is only a reference to the service's buffer.
            persistenceManager.LoadGameStatus([this, answer, text](std::shared_ptr<GameStatus> local) {
                answer(Merge(std::move(local), DecryptCloudText(text)));
            });
        });
    });
}

// Tries the edition's own setting first and plain text second. With encryption on, a progress
// stored as plain text makes the first attempt throw and is read by the second; with encryption
// off, both attempts read it as plain. Exceptions derived from std::exception end here, so an
// unreadable text reaches Merge as null.
std::shared_ptr<GameStatus> AndroidCloudStorageManager::DecryptCloudText(const std::string& text) {
    try {
        return ioFileHelper.Decrypt<GameStatus>(text, BuildConfig::HasEncryptionEnabled(), "the saved game");
    } catch (const std::exception& e) {
        logManager.LogWarning(TAG, std::string(e.what()) + " Coundn't decrypt, try without decryption");
    }
    try {
        return ioFileHelper.Decrypt<GameStatus>(text, false, "the saved game");
    } catch (const std::exception& e) {
        // Neither way: the saved game counts as none, so the local progress is kept.
        logManager.LogWarning(TAG, std::string(e.what()) + " The saved game cannot be read");
        return nullptr;
    }
}

// The null checks must precede the comparison, which dereferences both. With both null the first
// check returns local, so the result is null too. Otherwise one side wins whole, with no
// field-by-field mixing: 500 seconds played locally against 300 in the cloud keeps the local
// object and ignores everything in the other.
std::shared_ptr<GameStatus> AndroidCloudStorageManager::Merge(std::shared_ptr<GameStatus> local,
                                                              std::shared_ptr<GameStatus> cloud) {
    if (!cloud) {
        logManager.LogInfo(TAG, "No cloud game status saved, retrieve local game status");
        return local;
    }
    if (!local) {
        logManager.LogInfo(TAG, "No local game status saved, retrieve cloud game status");
        return cloud;
    }
    return local->TotalPlayedTimeInSeconds > cloud->TotalPlayedTimeInSeconds ? local : cloud;
}

} // namespace game
