// The saved game "Autosaved" on the desktop stand-in: the progress text's round trip as UTF-8, the
// merge with the local progress (more played time wins), the readings that fail, and the progress
// store keeping it dormant.

#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/platform/GamesPlatformService.h"
#include "frame/core/DebugUtils.h"
#include "frame/saves/EncryptionHelper.h"
#include "frame/saves/GameStatus.h"
#include "frame/saves/GameStatusStorageManager.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/services/CloudStorageProvider.h"
#include "services/AndroidCloudStorageManager.h"
#include "tests/frame/FrameTestFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace game {
namespace {

using namespace std::chrono_literals;

// Saves progress text through the cloud manager into the desktop service's saved game, then loads
// it back and checks what survives. SetUp signs "Ada" in first, because a signed-out load brings
// back no progress. Tests fill the saved game through the manager or by writing its file directly,
// and Load() reduces the answer to played time and selected loop. Where two progresses compete,
// that loop index marks the origin: 1 is local, 2 is the saved game. Many checks read the shared
// log, so its content at that moment matters.
class CloudStorageTest : public testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        DebugUtils::SetDebugEnabled(true); // the manager's messages are debug logs
        // The sign-in answer and the player have to be in place before Authenticate, which uses
        // them. The empty callback means a failed sign-in would only show up later, in the tests.
        service().SetSignInAnswer(true);
        service().SetLocalPlayer("Ada");
        service().Authenticate({});
    }

    static engine::DesktopGamesPlatformService& service() {
        // The cast is unchecked, so it holds only while Instance() is the desktop service.
        return static_cast<engine::DesktopGamesPlatformService&>(engine::GamesPlatformService::Instance());
    }
    static AndroidCloudStorageManager& cloud() { return AndroidCloudStorageManager::Instance(); }

    static std::shared_ptr<GameStatus> StatusPlayed(float seconds, int selectedLoop) {
        auto status = std::make_shared<GameStatus>();
        status->TotalPlayedTimeInSeconds = seconds;
        status->SelectedGameLoopIndex = selectedLoop;
        return status;
    }

    /// What the load hands back: none, or the played time and the selected loop.
    std::optional<std::pair<float, int>> Load() {
        // The callback writes into these locals by reference, so the manager must answer before
        // this method returns. The separate flag tells "answered with no progress" from "never
        // answered"; both would leave the result empty.
        std::optional<std::pair<float, int>> result;
        bool answered = false;
        cloud().LoadGameStatusFromCloud([&](std::shared_ptr<GameStatus> status) {
            answered = true;
            if (status)
                result = std::make_pair(status->TotalPlayedTimeInSeconds, status->SelectedGameLoopIndex);
        });
        EXPECT_TRUE(answered);
        return result;
    }

    std::filesystem::path SavedGameFile() const {
        return engine::DesktopGamesPlatformService::SavedGamePath(AndroidCloudStorageManager::AUTO_SAVE_NAME);
    }
};

TEST_F(CloudStorageTest, APlainProgressWithAnyTextComesBackByteForByte) {
    UseEdition("com.hallowgrit.nonEncrypted.game");
    // The 90.5 seconds here match the 90500 ms passed to the save, and 90.5 has an exact float
    // value, so the loaded time can be compared for equality.
    const std::string text = "{\"gameLoopStatusList\":[],\"selectedGameLoopIndex\":1,\"totalPlayedTime\":90."
                             "5,\"note\":\"Zoë à l'œuvre ☂\"}";
    // Pinning the clock lets the description be rebuilt below from the same instant and compared
    // whole.
    cloud().SetClock([] { return std::chrono::system_clock::time_point(1'800'000'000s); });
    cloud().SaveGameStatusToCloud(text, 90500ms);
    ASSERT_TRUE(std::filesystem::exists(SavedGameFile()));
    EXPECT_TRUE(Logged("Game Saved Game at ")) << AllLogs();

    std::optional<engine::GamesPlatformService::SavedGameMetadata> game;
    service().OpenSavedGame("Autosaved", [&](auto, const auto& opened) { game = opened; });
    // Stops the test here when opening failed, since the lines below dereference the optional.
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->playedTimeMillis, 90500);
    EXPECT_EQ(game->description,
              AndroidCloudStorageManager::Description(std::chrono::system_clock::time_point(1'800'000'000s)));
    // Searching backwards from position 0 can only match at the very start, so this is a "begins
    // with" check.
    EXPECT_EQ(game->description.rfind("Saved Game at ", 0), 0u);
    std::string stored;
    service().ReadSavedGame(
        *game, [&](auto, const std::vector<uint8_t>& bytes) { stored.assign(bytes.begin(), bytes.end()); });
    EXPECT_EQ(stored, text) << "the UTF-8 bytes as they are, not ASCII";

    // No local progress: the saved game's comes back.
    EXPECT_EQ(Load(), std::make_pair(90.5f, 1));
    EXPECT_TRUE(Logged("No local game status saved, retrieve cloud game status"));
}

TEST_F(CloudStorageTest, TheScreenIsTheCoverWhenItCanBeTaken) {
    const auto cover =
        engine::DesktopGamesPlatformService::CoverPath(AndroidCloudStorageManager::AUTO_SAVE_NAME);
    // An empty capture means no picture: the save still runs, but no cover file appears.
    cloud().SetScreenCapture([] { return std::vector<uint8_t>(); });
    cloud().SaveGameStatusToCloud("{}", 1s);
    EXPECT_TRUE(Logged("No image available"));
    EXPECT_FALSE(std::filesystem::exists(cover));

    // Seven bytes, hence "length 7" in the log. None of them is zero, so the string literal
    // compared below holds them all.
    cloud().SetScreenCapture([] { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}; });
    cloud().SaveGameStatusToCloud("{}", 2s);
    EXPECT_TRUE(Logged("Save image of length 7"));
    EXPECT_EQ(ReadFile(cover), std::string("\x89PNG\x01\x02\x03"));
}

TEST_F(CloudStorageTest, TheProgressWithMorePlayedTimeWinsAndATieKeepsTheSavedGame) {
    struct Case {
        std::optional<float> local;
        std::optional<float> saved;
        std::optional<int> winner; // the selected loop: 1 local, 2 saved game
    };
    // The third row is the tie: 70 against 70 gives 2, the saved game. The rows after it leave out
    // one side, then both, where the result must be null.
    const Case cases[] = {{100.0f, 50.0f, 1},       {50.0f, 100.0f, 2},
                          {70.0f, 70.0f, 2},        {std::nullopt, 10.0f, 2},
                          {10.0f, std::nullopt, 1}, {std::nullopt, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        auto local = c.local ? StatusPlayed(*c.local, 1) : nullptr;
        auto saved = c.saved ? StatusPlayed(*c.saved, 2) : nullptr;
        std::shared_ptr<GameStatus> merged = cloud().Merge(local, saved);
        std::optional<int> winner = merged ? std::optional<int>(merged->SelectedGameLoopIndex) : std::nullopt;
        // In the message, -1 stands for a side that has no progress.
        EXPECT_EQ(winner, c.winner) << "local " << c.local.value_or(-1) << ", saved " << c.saved.value_or(-1);
    }
}

TEST_F(CloudStorageTest, ALoadMergesTheEncipheredSavedGameWithTheLocalProgress) {
    // The store edition enciphers: what goes to the saved game is the progress file's text as stored.
    GameStatus local;
    local.SelectedGameLoopIndex = 1;
    // The local progress has to be stored before Load(), which merges it with the saved game.
    PersistenceManager::Instance().SaveGameStatus(local); // about no played time
    // Enciphered by hand, because the manager stores the text it is given without changing it.
    const std::string cloudText =
        EncryptionHelper::Instance().Encrypt(StatusPlayed(500.0f, 2)->ToJson().dump());
    cloud().SaveGameStatusToCloud(cloudText, 500s);
    EXPECT_EQ(Load(), std::make_pair(500.0f, 2)) << "the saved game played longer";
    // Checked before the plain text is saved below. That later load logs this very message, and
    // the log isn't cleared in between.
    EXPECT_FALSE(Logged("Coundn't decrypt"));

    // A plain saved game is still read by an enciphering edition, after a warning.
    cloud().SaveGameStatusToCloud(StatusPlayed(800.0f, 2)->ToJson().dump(), 800s);
    EXPECT_EQ(Load(), std::make_pair(800.0f, 2));
    EXPECT_TRUE(Logged(" Coundn't decrypt, try without decryption")) << AllLogs();
}

TEST_F(CloudStorageTest, SavedGamesThatCannotBeReadGiveNoProgressAndNeverCrash) {
    struct Case {
        const char* name;
        std::string file; // the saved game's file; empty: none
        const char* logged;
    };
    // Each row fails at a later stage: no file at all, a file whose JSON object is never closed,
    // and a file that opens but whose data is no progress.
    const Case cases[] = {
        {"nothing saved yet", "", "No data saved to the cloud yet..."},
        {"a corrupt file", "{\"playedTimeMillis\": 1", "Error opening game: CorruptData"},
        {"data that is no progress", "{\"playedTimeMillis\": 1, \"data\": \"bm90IGpzb24=\"}",
         "The saved game cannot be read"},
    };
    for (const Case& c : cases) {
        // Removes the previous row's file, so the row without one really starts from nothing. A
        // folder that doesn't exist is no error for remove_all.
        std::filesystem::remove_all(dataDir / engine::DesktopGamesPlatformService::FOLDER);
        if (!c.file.empty())
            WriteFile(SavedGameFile(), c.file);
        // Without this, a message from an earlier row could satisfy the check.
        logs.clear();
        EXPECT_EQ(Load(), std::nullopt) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name << "\n" << AllLogs();
    }
    // The last row's file is still there and could be opened, so the error below comes from the
    // missing sign-in, not from the file.
    service().SignOut();
    logs.clear();
    EXPECT_EQ(Load(), std::nullopt) << "signed out";
    EXPECT_TRUE(Logged("Error opening game: NotSignedIn"));
}

TEST_F(CloudStorageTest, TheProgressStoreKeepsTheSavedGameDormant) {
    // Turning the flag on breaks the build here, because the expectations below hold only while it
    // is off.
    static_assert(!GameStatusStorageManager::SAVE_ENABLED);
    EXPECT_EQ(CloudStorageProvider::Instance().GetCloudStorageProvider(), &cloud());
    GameStatus status;
    status.TotalPlayedTimeInSeconds = 30.0f;
    // The player is signed in and the provider hands out the cloud manager, yet this save must
    // reach only the local file.
    GameStatusStorageManager::Instance().SaveGameStatus(status);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "gameStatus.json"));
    EXPECT_FALSE(std::filesystem::exists(SavedGameFile())) << "progress is kept on the device only";
}

} // namespace
} // namespace game
