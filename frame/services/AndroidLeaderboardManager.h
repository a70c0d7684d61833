#pragma once
// The leaderboards the provider hands out. Without a reachable games-platform service nobody is
// ever signed in and no leaderboard identifiers are configured: scores are not posted and the rank
// request answers UNAVAILABLE at once.

#include "frame/services/AbstractLeaderboardManager.h"

namespace game {

class AndroidLeaderboardManager : public AbstractLeaderboardManager {
public:
    static constexpr const char* TAG = "AndroidLeaderboardManager";

    static AndroidLeaderboardManager& Instance();

    void ReportLevelScore(int levelNumber, bool isHardMode, int playerScore) override;
    void ShowLeaderboardUI(int levelNumber, bool hardMode) override;
    void GetRank(int levelNumber, bool hardMode, RankAction rankAction) override;
    std::optional<std::string> GetLeaderboardId(int levelNumber, bool hardMode) override;
};

} // namespace game
