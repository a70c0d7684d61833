// The shipped games-platform stand-in: not allowed, never signed in, no score posted, no rank.

#include "engine/assets/DataAssets.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/AndroidGamesPlatformManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "tests/frame/FrameTestFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace game {
namespace {

using GamesPlatformStandInTest = testing::FrameTest;

TEST_F(GamesPlatformStandInTest, AnswersNotAllowedEvenWhenThePlayerAgreed) {
    AbstractGamesPlatformManager& platform =
        GamesPlatformManagerProvider::Instance().GetGamesPlatformManager();
    EXPECT_EQ(&platform, &AndroidGamesPlatformManager::Instance());
    platform.HasAskedForGamesPlatform();
    // This is a reference to the options the manager itself reads, so the two writes below show up
    // in IsGamesPlatformEnabled without saving.
    auto& options = engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME);
    options.HasAskedForGamesPlatform = true;
    options.IsGamesPlatformEnabled = true;
    EXPECT_TRUE(platform.IsGamesPlatformEnabled());
    EXPECT_FALSE(platform.IsGamesPlatformAllowed());
    EXPECT_FALSE(platform.IsGamesPlatformAvailable()) << "no score is ever posted";
    EXPECT_FALSE(platform.IsAuthenticated());
    EXPECT_FALSE(platform.ShouldAutoConnect()) << "the home screen never signs in";

    // Starts empty, so a callback that never ran differs from one that answered false.
    std::optional<bool> signedIn;
    platform.LogIn(nullptr, [&](bool success) { signedIn = success; });
    EXPECT_EQ(signedIn, false) << "a sign-in request fails at once";
}

TEST_F(GamesPlatformStandInTest, RankIsUnavailableAtOnce) {
    AbstractLeaderboardManager& leaderboards = LeaderboardManagerProvider::Instance().GetLeaderboardManager();
    std::optional<int> rank;
    leaderboards.GetRank(3, false, [&](int answer) { rank = answer; });
    // UNAVAILABLE is an answer passed to the callback; an empty optional would mean that none
    // came.
    EXPECT_EQ(rank, AbstractLeaderboardManager::UNAVAILABLE);
    EXPECT_FALSE(leaderboards.GetLeaderboardId(3, true).has_value());
}

} // namespace
} // namespace game
