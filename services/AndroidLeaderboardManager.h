#pragma once
// The leaderboards the provider hands out, on the games-platform service: one leaderboard per level
// 1 to LEVELS_WITH_LEADERBOARD and campaign, named "Level_NN" and "Level_NN_Hard" in the service's
// project. Scores and ranks need a signed-in player.

#include "frame/services/AbstractLeaderboardManager.h"

#include <array>

namespace game {

class AndroidLeaderboardManager : public AbstractLeaderboardManager {
public:
    static constexpr const char* TAG = "AndroidLeaderboardManager";
    static constexpr int LEVELS_WITH_LEADERBOARD = 32;
    /// Rows of the page the rank is looked up in, centred on the player.
    static constexpr int RANK_PAGE_ROWS = 20;

    AndroidLeaderboardManager();
    static AndroidLeaderboardManager& Instance();

    void ReportLevelScore(int levelNumber, bool isHardMode, int playerScore) override;
    void ShowLeaderboardUI(int levelNumber, bool hardMode) override;
    /// UNAVAILABLE when not signed in, UNKNOWN without a leaderboard, and UNKNOWN too when the page
    /// holds no score of the player's or cannot be loaded.
    void GetRank(int levelNumber, bool hardMode, RankAction rankAction) override;
    std::optional<std::string> GetLeaderboardId(int levelNumber, bool hardMode) override;

private:
    std::array<std::string, LEVELS_WITH_LEADERBOARD> regularIds;
    std::array<std::string, LEVELS_WITH_LEADERBOARD> hardIds;
};

} // namespace game
