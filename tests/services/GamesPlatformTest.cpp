// The games platform on the desktop stand-in: the switch that turns it off, signing in and out with
// the player's saved choice, and the per-level leaderboards of both campaigns.

#include "engine/assets/BoundedJson.h"
#include "engine/assets/DataAssets.h"
#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/platform/GamesPlatformService.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/saves/GameStatusStorageManager.h"
#include "frame/saves/PersistenceManager.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "services/AndroidGamesPlatformManager.h"
#include "services/AndroidLeaderboardManager.h"
#include "tests/frame/FrameTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace game {
namespace {

// Drives the games platform through its providers, as the game would, with the desktop service
// behind them. SetUp turns the platform on by environment variables, and individual tests then
// change the setting, the edition or the sign-in answer. Whether the home screen may sign in
// silently depends on the platform being allowed, on the two saved options and on not being signed
// in already. Scores and ranks go through the leaderboard manager, which needs a signed-in player.
// The small helpers turn callback answers into optionals, so a missing answer can be told from a
// negative one.
class GamesPlatformTest : public testing::FrameTest {
protected:
    void SetUp() override {
        // The variables are set before the base SetUp, so whatever it starts already sees them.
        // Passing nullopt removes any sign-in answer left in the environment.
        SetEnv(AndroidGamesPlatformManager::SETTING_VARIABLE, "on");
        SetEnv(engine::DesktopGamesPlatformService::PLAYER_NAME_ENV, "Chloé");
        SetEnv(engine::DesktopGamesPlatformService::SIGN_IN_ENV, std::nullopt);
        FrameTest::SetUp();
        PersistenceManager::Instance().LoadGameSettings({});
    }

    AbstractGamesPlatformManager& Platform() {
        return GamesPlatformManagerProvider::Instance().GetGamesPlatformManager();
    }
    AbstractLeaderboardManager& Leaderboards() {
        return LeaderboardManagerProvider::Instance().GetLeaderboardManager();
    }

    // The callback captures a local by reference, so the answer has to arrive before LogIn
    // returns.
    std::optional<bool> LogIn() {
        std::optional<bool> answer;
        Platform().LogIn(nullptr, [&](bool success) { answer = success; });
        return answer;
    }

    std::optional<int> Rank(int level, bool hard) {
        std::optional<int> rank;
        Leaderboards().GetRank(level, hard, [&](int answer) { rank = answer; });
        return rank;
    }

    /// The saved options of the settings file, as written.
    nlohmann::json SavedOptions() const {
        // Reads the file instead of the options in memory, so a choice that was changed but not
        // written is noticed. Invalid JSON throws and fails the test.
        const nlohmann::json settings = nlohmann::json::parse(ReadFile(dataDir / "gameSettings.json"));
        // Without a "GameOptions" entry this gives a null value, and calling value() on that
        // throws instead of returning its fallback.
        return settings.value("GameOptions", nlohmann::json());
    }

    GameOptionsData& Options() { return engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME); }
};

TEST_F(GamesPlatformTest, TheProviderHandsOutThePlatformOnTheService) {
    EXPECT_EQ(&Platform(), &AndroidGamesPlatformManager::Instance());
    EXPECT_EQ(&Leaderboards(), &AndroidLeaderboardManager::Instance());
    EXPECT_TRUE(Platform().IsGamesPlatformAllowed());
}

TEST_F(GamesPlatformTest, WhereThePlatformIsOffNothingSignsInAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* setting;
        std::string edition;
    };
    // Each row breaks one condition only: the first two keep the default edition with a setting
    // other than "on", the last two keep "on" with an edition that has no platform. An unknown
    // setting such as "maybe" therefore counts as off.
    const Case cases[] = {{"setting off", "off", engine::Application::DEFAULT_IDENTIFIER},
                          {"unknown setting", "maybe", engine::Application::DEFAULT_IDENTIFIER},
                          {"research edition", "on", "com.hallowgrit.veltrane"},
                          {"alternative store", "on", "com.hallowgrit.alternativestore"}};
    for (const Case& c : cases) {
        SetEnv(AndroidGamesPlatformManager::SETTING_VARIABLE, c.setting);
        UseEdition(c.edition);
        // Even a player who said yes before.
        Platform().HasAskedForGamesPlatform();
        // Both options are set to yes, so the refusals below can't come from the player's choice.
        Options().HasAskedForGamesPlatform = true;
        Options().IsGamesPlatformEnabled = true;
        EXPECT_FALSE(Platform().IsGamesPlatformAllowed()) << c.name;
        EXPECT_FALSE(Platform().IsGamesPlatformAvailable()) << c.name << ": no score is posted";
        EXPECT_FALSE(Platform().ShouldAutoConnect()) << c.name << ": the home screen never signs in";
        EXPECT_EQ(LogIn(), false) << c.name;
        EXPECT_FALSE(Platform().IsAuthenticated()) << c.name;
        EXPECT_FALSE(GameStatusStorageManager::Instance().IsAuthenticated()) << c.name;
        Leaderboards().ReportLevelScore(3, false, 900);
        EXPECT_EQ(Rank(3, false), AbstractLeaderboardManager::UNAVAILABLE) << c.name;
        Leaderboards().ShowLeaderboardUI(3, false);
        // The service's folder must not exist even after the sign-in, score, rank and leaderboard
        // calls above, which shows that none of them wrote anything.
        EXPECT_FALSE(std::filesystem::exists(dataDir / engine::DesktopGamesPlatformService::FOLDER))
            << c.name;
    }
}

TEST_F(GamesPlatformTest, SigningInAndOutKeepsThePlayersChoiceInTheSavedOptions) {
    EXPECT_FALSE(Platform().HasAskedForGamesPlatform());
    EXPECT_FALSE(Platform().ShouldAutoConnect()) << "never asked: no silent sign-in";

    Platform().SaveHasAskedForGamesPlatform(true);
    // The fallback is the opposite of the expected value, so a missing key fails the check rather
    // than passing by accident.
    EXPECT_EQ(SavedOptions().value("hasAskedForPlayGames", false), true) << "the question is saved at once";
    EXPECT_EQ(LogIn(), true);
    Platform().SaveGamesPlatformEnabled(true);
    EXPECT_EQ(SavedOptions().value("isPlayGamesEnabled", false), true);
    EXPECT_TRUE(Platform().IsAuthenticated());
    EXPECT_TRUE(GameStatusStorageManager::Instance().IsAuthenticated());
    EXPECT_EQ(Platform().GetLocalUserName(), "Chloé");
    EXPECT_FALSE(Platform().ShouldAutoConnect()) << "already signed in";

    Platform().LogOut();
    EXPECT_FALSE(Platform().IsAuthenticated());
    EXPECT_EQ(Platform().GetLocalUserName(), "");
    // Signing out leaves the saved choice alone: asked and enabled still hold, and only the
    // sign-in is gone, so silent sign-in is due again.
    EXPECT_TRUE(Platform().ShouldAutoConnect()) << "asked and enabled: the home screen signs in again";

    // A player who answered no: asked, never enabled, never signed in silently.
    Platform().SaveGamesPlatformEnabled(false);
    // Here the fallback is true, so only a stored false passes.
    EXPECT_EQ(SavedOptions().value("isPlayGamesEnabled", true), false);
    EXPECT_FALSE(Platform().ShouldAutoConnect());
}

TEST_F(GamesPlatformTest, ARefusedSignInLeavesThePlayerSignedOut) {
    Platform().SaveHasAskedForGamesPlatform(true);
    // Changed after SetUp and just before the sign-in, so the service has to look at the variable
    // when asked.
    SetEnv(engine::DesktopGamesPlatformService::SIGN_IN_ENV, "refused");
    EXPECT_EQ(LogIn(), false);
    EXPECT_FALSE(Platform().IsAuthenticated());
    EXPECT_EQ(Rank(1, false), AbstractLeaderboardManager::UNAVAILABLE);
}

TEST_F(GamesPlatformTest, EachLevelAndCampaignHasItsOwnLeaderboard) {
    Platform().SaveHasAskedForGamesPlatform(true);
    Platform().SaveGamesPlatformEnabled(true);
    EXPECT_EQ(Rank(2, false), AbstractLeaderboardManager::UNAVAILABLE) << "signed out: at once";
    // The scores and ranks below need a signed-in player, so the test stops if this fails.
    ASSERT_EQ(LogIn(), true);
    auto& service =
        static_cast<engine::DesktopGamesPlatformService&>(engine::GamesPlatformService::Instance());

    // Two other players post first, then Chloé.
    struct Score {
        const char* player;
        int level;
        bool hard;
        int score;
    };
    // On level 2 Ada has 900, Chloé 600 and Bob 400, so Chloé ranks second. On its hard board her
    // 300 beats Ada's 100. On level 32 hard she ties with Bob at 50, and the tie must still give
    // her rank 1 although he posted first.
    const Score scores[] = {{"Ada", 2, false, 900},  {"Bob", 2, false, 400},   {"Ada", 2, true, 100},
                            {"Bob", 32, true, 50},   {"Chloé", 2, false, 600}, {"Chloé", 2, true, 300},
                            {"Chloé", 32, true, 50}, {"Chloé", 33, false, 999}};
    for (const Score& s : scores) {
        // Switching the local player files the next score under another name without a new
        // sign-in.
        service.SetLocalPlayer(s.player);
        Leaderboards().ReportLevelScore(s.level, s.hard, s.score);
    }
    // Ranks are asked for the local player, so this keeps the table about Chloé whatever the order
    // of the scores above.
    service.SetLocalPlayer("Chloé");
    struct Expected {
        int level;
        bool hard;
        int rank;
    };
    // UNKNOWN is the answer for a signed-in player without a rank, unlike UNAVAILABLE when signed
    // out. Level 32 is the highest here with a board; 33 and 0 give UNKNOWN.
    const Expected table[] = {{2, false, 2},
                              {2, true, 1},
                              {32, true, 1},
                              {32, false, AbstractLeaderboardManager::UNKNOWN}, // no score there
                              {33, false, AbstractLeaderboardManager::UNKNOWN}, // no leaderboard
                              {0, false, AbstractLeaderboardManager::UNKNOWN}};
    for (const Expected& e : table)
        EXPECT_EQ(Rank(e.level, e.hard), e.rank) << "level " << e.level << (e.hard ? " hard" : "");
    EXPECT_FALSE(Leaderboards().GetLeaderboardId(33, false).has_value());
    EXPECT_NE(Leaderboards().GetLeaderboardId(2, false), Leaderboards().GetLeaderboardId(2, true));
    // The whole list is compared, order included. Level 32 of the normal campaign was asked for
    // its rank but is absent, so a query alone creates no leaderboard.
    EXPECT_EQ(service.LeaderboardIds(),
              (std::vector<std::string>{"Level_02", "Level_02_Hard", "Level_32_Hard"}))
        << "level 33 posted nothing";
}

} // namespace
} // namespace game
