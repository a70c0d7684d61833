// The games platform's saved game with the progress store's switch turned on (the game ships with
// it off), played through the front end on the desktop stand-in: the map's first save copies the
// progress as stored, with its played time and the screen as the cover, and the next home visit
// merges a saved game played longer into the progress.

#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/platform/GamesPlatformService.h"
#include "frame/saves/EncryptionHelper.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/GameStatus.h"
#include "frame/saves/GameStatusStorageManager.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frontend/home/HomeManager.h"
#include "frontend/map/MapLevelSelector.h"
#include "level/progression/LevelsProgressionManager.h"
#include "services/AndroidCloudStorageManager.h"
#include "services/AndroidGamesPlatformManager.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/FrontendRunFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/HeadlessDriver.h"

#include <chrono>
#include <cmath>

namespace game::frontendtest {
namespace {

using namespace std::chrono_literals;
using Service = engine::GamesPlatformService;

class CloudSavedGameTest : public FrontendTest {
public:
    void SetUp() override {
        FrontendTest::SetUp();
        GameStatusStorageManager::SetSaveEnabled(true);
    }
    void TearDown() override {
        GameStatusStorageManager::SetSaveEnabled(GameStatusStorageManager::SAVE_ENABLED);
        FrontendTest::TearDown();
    }

    /// A calibrated player who chose the games platform, with `playedSeconds` played on this device.
    void SavePlayer(float playedSeconds) {
        GameSettings settings;
        settings.Version = 13;
        settings.LastCalibrationVersion = 13;
        settings.IsCalibrated = true;
        GameOptions options;
        options.SfxVolume = 1.0f;
        options.MusicVolume = 1.0f;
        options.MenuMusic = true;
        options.Language = SystemLanguage::English;
        options.HasAskedForGamesPlatform = true;
        options.IsGamesPlatformEnabled = true;
        settings.GameOptions = options;
        testing::HeadlessDriver::WithSavedData(dataDir, [&] {
            PersistenceManager::Instance().SaveGameSettings(settings);
            GameStatus status;
            status.TotalPlayedTimeInSeconds = playedSeconds;
            PersistenceManager::Instance().SaveGameStatus(status);
        });
    }

    /// The saved game's metadata and data, read through the service.
    static std::optional<std::pair<Service::SavedGameMetadata, std::string>> ReadSavedGame() {
        std::optional<std::pair<Service::SavedGameMetadata, std::string>> result;
        Service::Instance().OpenSavedGame(
            AndroidCloudStorageManager::AUTO_SAVE_NAME,
            [&](Service::Status status, const Service::SavedGameMetadata& game) {
                if (status != Service::Status::Success)
                    return;
                Service::Instance().ReadSavedGame(
                    game, [&](Service::Status read, const std::vector<uint8_t>& bytes) {
                        if (read == Service::Status::Success)
                            result = std::make_pair(game, std::string(bytes.begin(), bytes.end()));
                    });
            });
        return result;
    }
};

TEST_F(CloudSavedGameTest, TheSavedGameHoldsTheProgressItsPlayedTimeAndTheScreenAndALongerOneWinsTheMerge) {
    testing::ScopedEnvironment platformOn(AndroidGamesPlatformManager::SETTING_VARIABLE, "on");
    SavePlayer(90.0f);
    Start(engine::Application::DEFAULT_IDENTIFIER, "DisclaimerScene");
    ASSERT_TRUE(
        RunUntil([&] { return Find<HomeManager>() != nullptr && Find<HomeManager>()->isDoorOpen(); }));
    Frames(2);
    ASSERT_TRUE(GamesPlatformManagerProvider::Instance().GetGamesPlatformManager().IsAuthenticated())
        << "home signs the player in silently";
    EXPECT_FALSE(std::filesystem::exists(
        engine::DesktopGamesPlatformService::SavedGamePath(AndroidCloudStorageManager::AUTO_SAVE_NAME)))
        << "nothing was saved while signed out";

    // The map saves the level it shows at once; the saved game follows the local save.
    Find<HomeManager>()->OnCampaignSelected();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "MapScene" && Find<MapLevelSelector>() != nullptr; }));
    Frames(2);
    const auto saved = ReadSavedGame();
    ASSERT_TRUE(saved.has_value()) << "no saved game after the map's save";
    EXPECT_EQ(saved->second, testing::TempDataFolder::ReadFile(dataDir / "gameStatus.json"))
        << "the progress file's text as stored";
    // The played time of the progress saved: the 90 s played before, and the run's since.
    const GameStatus* local = LevelsProgressionManager::Instance().GetGameStatus();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(saved->first.playedTimeMillis,
              std::llround(static_cast<double>(local->TotalPlayedTimeInSeconds) * 1000.0));
    EXPECT_GE(saved->first.playedTimeMillis, 90000);
    EXPECT_TRUE(saved->first.hasCoverImage);
    EXPECT_EQ(saved->first.description.rfind("Saved Game at ", 0), 0u) << saved->first.description;
    EXPECT_TRUE(Logged("Save image of length "));
    EXPECT_FALSE(Logged("No image available"));
    // The cover is the screen at that moment: the door, still shut over the map.
    engine::test::Picture cover(
        engine::DesktopGamesPlatformService::CoverPath(AndroidCloudStorageManager::AUTO_SAVE_NAME).string());
    ASSERT_TRUE(cover.ok()) << "the cover is no PNG";
    EXPECT_EQ(cover.width(), 1080);
    EXPECT_EQ(cover.height(), 1920);
    EXPECT_TRUE(cover.At(270, 960).Near(0x8D, 0x99, 0xAE, 40)) << "the door's steel";

    // Another device played longer: the next visit of home takes its progress.
    GameStatus longer;
    longer.TotalPlayedTimeInSeconds = 500.0f;
    AndroidCloudStorageManager::Instance().SaveGameStatusToCloud(
        EncryptionHelper::Instance().Encrypt(longer.ToJson().dump()), 500s);
    logs.clear();
    Find<MapLevelSelector>()->OnBackPressed();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "HomeScene" && Find<HomeManager>() != nullptr; }));
    EXPECT_TRUE(Logged("Merging with existing game progress."));
    const GameStatus* merged = LevelsProgressionManager::Instance().GetGameStatus();
    ASSERT_NE(merged, nullptr);
    EXPECT_FLOAT_EQ(merged->TotalPlayedTimeInSeconds, 500.0f);
}

} // namespace
} // namespace game::frontendtest
